// Two machines on one Payer List through a share mounted as users mount one,
// with sshfs's caches on, and with them off: a copy that adds a payer after
// another machine added one, while its mount may still give the file's old
// size, keeps both payers, or writes nothing and says so.
#include "payers/AddPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListForm.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "support/SshfsShare.h"

#include <QDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{

using namespace std::chrono_literals;

// One copy of the program, on its own machine's mount of the share.
struct Machine {
    LocalFileSystem files;
    ScriptedUi ui;
    AppContext context { ui, files };

    explicit Machine(const QString& folder)
    {
        context.prefs.defaultFolder = folder;
        context.prefs.pathPayerListFile = folder;
    }
};

PayerFields fieldsOf(const QString& name, const QString& branch)
{
    PayerFields f = validPayerFields();
    f.name = name;
    f.branch = branch;
    return f;
}

const QString kBKey = QStringLiteral("51824753556002");
const QString kCKey = QStringLiteral("51824753556003");

// C opens its Payer List of one payer through mount 0; then B, on another
// machine, adds a payer through mount 1.
struct CReadThenBAdded {
    Machine c;
    Machine b;
    QByteArray afterB;

    explicit CReadThenBAdded(const SshfsShare& share)
        : c(SshfsShare::mountPath(share.base(), 0))
        , b(SshfsShare::mountPath(share.base(), 1))
    {
        const QString onServer = joinPath(share.sharedPath(), kLivePayerListName);
        PayerWorld::write(onServer, WritePayerList({ { kWpnKey, wpnEntry() } }));
        PayerListForm list(c.context);
        list.load();
        EXPECT_EQ(c.context.payers.size(), 1u);
        AddPayerForm addB(b.context);
        addB.fields = fieldsOf(QStringLiteral("Bee Pty Ltd"), QStringLiteral("002"));
        EXPECT_TRUE(addB.save()) << b.ui.texts().join(u'|').toStdString();
        afterB = PayerWorld::read(onServer);
        EXPECT_EQ(wholeKeysIn(afterB), (QStringList { kWpnKey, kBKey }));
    }
};

TEST(PayerListShareCaches, AnAddAfterAnotherMachinesAddKeepsBothPayers)
{
    TestProfile profile;
    for (const SshfsShare::Caches caches : { SshfsShare::Caches::Default, SshfsShare::Caches::Off }) {
        SCOPED_TRACE(caches == SshfsShare::Caches::Default ? "caches on" : "caches off");
        SshfsShare share(2, caches);
        if (!share.mounted())
            GTEST_SKIP() << share.reason().toStdString();
        const QString onServer = joinPath(share.sharedPath(), kLivePayerListName);
        for (const std::chrono::milliseconds later : { 300ms, 2000ms, 5000ms, 12000ms }) {
            SCOPED_TRACE(later.count());
            QDir shared(share.sharedPath());
            for (const QString& name : shared.entryList(QDir::Files | QDir::Hidden))
                ASSERT_TRUE(shared.remove(name));
            CReadThenBAdded m(share);
            Machine& c = m.c;
            const QByteArray& afterB = m.afterB;

            // C adds one a moment later.
            std::this_thread::sleep_for(later);
            AddPayerForm addC(c.context);
            const PayerFields typed = fieldsOf(QStringLiteral("Cee Pty Ltd"), QStringLiteral("003"));
            addC.fields = typed;
            if (addC.save()) {
                EXPECT_EQ(wholeKeysIn(PayerWorld::read(onServer)), (QStringList { kWpnKey, kBKey, kCKey }));
            } else {
                EXPECT_EQ(c.ui.texts(),
                    QStringList {
                        kPayerListNotWhole.arg(joinPath(SshfsShare::mountPath(share.base(), 0), kLivePayerListName)) });
                EXPECT_EQ(addC.fields, typed);
                EXPECT_EQ(PayerWorld::read(onServer), afterB);
            }
            // A file kept aside is the one B wrote, whole.
            for (const QString& aside : keptAsideFiles(share.sharedPath()))
                EXPECT_EQ(PayerWorld::read(shared.filePath(aside)), afterB) << aside.toStdString();
        }
    }
}

// With long caches a mount that read the list gives its old size for a
// minute after another machine wrote it, unless the size is asked through
// the open file. A copy that read the list adds a payer a second after
// another machine added one: both payers are on the list at once, with no
// wait to read it again.
TEST(PayerListShareCaches, WithLongCachesAnAddASecondAfterAnotherMachinesKeepsBothAtOnce)
{
    TestProfile profile;
    SshfsShare share(2, SshfsShare::Caches::Long);
    if (!share.mounted())
        GTEST_SKIP() << share.reason().toStdString();
    CReadThenBAdded m(share);
    Machine& c = m.c;
    EXPECT_EQ(c.files.fileSystemKind(c.context.prefs.payerListFolder()), FileSystemKind::NetworkOrUserSpace);

    std::this_thread::sleep_for(1s);
    AddPayerForm addC(c.context);
    addC.fields = fieldsOf(QStringLiteral("Cee Pty Ltd"), QStringLiteral("003"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(addC.save()) << c.ui.texts().join(u'|').toStdString();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(c.ui.waitWindowsShown, 0);
    EXPECT_LT(took, 5s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_EQ(wholeKeysIn(PayerWorld::read(joinPath(share.sharedPath(), kLivePayerListName))),
        (QStringList { kWpnKey, kBKey, kCKey }));
    EXPECT_EQ(keptAsideFiles(share.sharedPath()), QStringList {});
    EXPECT_TRUE(c.ui.messages.empty()) << c.ui.texts().join(u'|').toStdString();
}

} // namespace
