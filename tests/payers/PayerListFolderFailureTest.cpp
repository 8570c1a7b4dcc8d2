// A Payer List folder whose disk or share fails, at the lock, at the read
// of the list or at its write, is named as unreachable with the system's reason; no lock
// file is spoken of, nothing is written and Add Payer keeps what was typed.
#include "payers/AddPayerForm.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace
{

// Every way a folder's disk, medium or share fails.
constexpr int kFolderFailures[] = { ENOTCONN, EIO, ESTALE, ENOMEDIUM, EREMOTEIO, EHOSTDOWN, EHOSTUNREACH, ENETDOWN,
    ENETUNREACH, ENETRESET, ENONET, ETIMEDOUT, ECONNABORTED, ECONNRESET, ECONNREFUSED, ESHUTDOWN, EPROTO, ECOMM,
    ENOLINK };

// Add Payer open on a Payer List of two.
struct AddingCopy {
    PayerWorld w;
    const QByteArray before = readFixture(QStringLiteral(QLS_TEST_DATA_DIR), QStringLiteral("two_payers.mpl"));
    PayerFields typed = validPayerFields();
    std::unique_ptr<AddPayerForm> form;

    AddingCopy()
    {
        w.writeLive(before);
        typed.branch = QStringLiteral("002");
        form = std::make_unique<AddPayerForm>(w.context);
        form->fields = typed;
    }
};

TEST(PayerListFolderFailure, AtTheLockTheReadOrTheWriteOfTheListTheFolderIsNamed)
{
    enum class Where { Lock, ListRead, ListWrite };
    for (const Where where : { Where::Lock, Where::ListRead, Where::ListWrite }) {
        for (const int err : kFolderFailures) {
            SCOPED_TRACE(testing::Message() << int(where) << " (lock, read, write), " << err);
            AddingCopy c;
            if (where == Where::Lock)
                c.w.files.failEvery(c.w.dir.path(), fileFailure(err));
            else if (where == Where::ListRead)
                c.w.files.failOnly(FaultyFileSystem::Op::Read, c.w.livePath(), fileFailure(err));
            else
                c.w.files.failOnly(FaultyFileSystem::Op::Write, c.w.livePath(), fileFailure(err));

            EXPECT_FALSE(c.form->save());
            EXPECT_EQ(c.form->fields, c.typed);
            EXPECT_EQ(c.w.ui.texts(),
                QStringList { WithReason(kPayerListFolderUnreachable.arg(c.w.dir.path()), fileFailure(err)) });
            c.w.files.clear();
            EXPECT_EQ(c.w.liveBytes(), c.before);
            EXPECT_EQ(QDir(c.w.dir.path()).entryList(QDir::Files | QDir::Hidden),
                QStringList { QStringLiteral("LivePayerList.mpl") });
        }
    }
}

// A folder that fails in a way no table names is no lock file to delete:
// the lock file could not be made, with the system's reason.
TEST(PayerListFolderFailure, AnUnknownFailureOfTheFolderSpeaksOfNoLockFileToDelete)
{
    AddingCopy c;
    c.w.context.payerListLockWait = std::chrono::milliseconds(300);
    c.w.files.failEvery(c.w.dir.path(), fileFailure(EBADE));

    EXPECT_FALSE(c.form->save());
    EXPECT_EQ(c.form->fields, c.typed);
    const QString lock = c.w.livePath() + QStringLiteral(".lock");
    EXPECT_EQ(c.w.ui.texts(), QStringList { WithReason(kPayerListLockNotMade.arg(lock), fileFailure(EBADE)) });
    c.w.files.clear();
    EXPECT_EQ(c.w.liveBytes(), c.before);
}

} // namespace
