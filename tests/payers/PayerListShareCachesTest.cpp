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

QStringList keysIn(const QByteArray& bytes)
{
    QStringList keys;
    EXPECT_EQ(ReadPayerListBytes(bytes, [&keys](const QString& key, CPayers) { keys << key; }), PayerListBytes::Whole);
    return keys;
}

const QString kBKey = QStringLiteral("51824753556002");
const QString kCKey = QStringLiteral("51824753556003");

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
            PayerWorld::write(onServer, WritePayerList({ { kWpnKey, wpnEntry() } }));

            // C opens its Payer List; B, on another machine, adds a payer.
            Machine c(SshfsShare::mountPath(share.base(), 0));
            PayerListForm list(c.context);
            list.load();
            ASSERT_EQ(c.context.payers.size(), 1u);
            Machine b(SshfsShare::mountPath(share.base(), 1));
            AddPayerForm addB(b.context);
            addB.fields = fieldsOf(QStringLiteral("Bee Pty Ltd"), QStringLiteral("002"));
            ASSERT_TRUE(addB.save()) << b.ui.texts().join(u'|').toStdString();
            const QByteArray afterB = PayerWorld::read(onServer);
            ASSERT_EQ(keysIn(afterB), (QStringList { kWpnKey, kBKey }));

            // C adds one a moment later.
            std::this_thread::sleep_for(later);
            AddPayerForm addC(c.context);
            const PayerFields typed = fieldsOf(QStringLiteral("Cee Pty Ltd"), QStringLiteral("003"));
            addC.fields = typed;
            if (addC.save()) {
                EXPECT_EQ(keysIn(PayerWorld::read(onServer)), (QStringList { kWpnKey, kBKey, kCKey }));
            } else {
                EXPECT_EQ(c.ui.texts(),
                    QStringList {
                        kPayerListNotWhole.arg(joinPath(SshfsShare::mountPath(share.base(), 0), kLivePayerListName)) });
                EXPECT_EQ(addC.fields, typed);
                EXPECT_EQ(PayerWorld::read(onServer), afterB);
            }
            // A file kept aside is the one B wrote, whole.
            for (const QString& aside : shared.entryList({ QStringLiteral("LivePayerList-unreadable-*") }, QDir::Files))
                EXPECT_EQ(PayerWorld::read(shared.filePath(aside)), afterB) << aside.toStdString();
        }
    }
}

} // namespace
