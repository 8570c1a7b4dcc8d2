// A change of the Payer List takes away only the temporary files its own
// writes left in its folder: every other write of the program into that
// folder (a run of payment summaries waiting for its end, an export, a
// report save) commits whole however long it waits, and a user's files
// named like temporary files stay, in any letters and of any age.
#include "payers/AddPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "pdf/PaymentSummaryBatch.h"
#include "report/CSumbridge1Doc.h"

#include <QDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>

namespace
{

using namespace std::chrono_literals;

// Files left ten minutes ago: every file in folder that is not the Payer
// List or its lock, as a write that has waited that long leaves its
// temporary file.
void ageEveryFileBut(const QString& folder, const QStringList& kept)
{
    for (const QString& name : folderFiles(folder)) {
        if (kept.contains(name))
            continue;
        QFile file(joinPath(folder, name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-600), QFileDevice::FileModificationTime));
    }
}

// A writer whose commit first lets the rest of the office work: the write
// has waited, whole in its temporary file, before it takes its name.
class WaitingWriter : public FileWriter
{
public:
    // meanwhile runs once, at the first commit of any writer that holds it.
    WaitingWriter(std::unique_ptr<FileWriter> writer, std::function<void()>& meanwhile)
        : m_writer(std::move(writer))
        , m_meanwhile(meanwhile)
    {
    }
    void append(const char* data, qsizetype size) override { m_writer->append(data, size); }
    FileResult status() const override { return m_writer->status(); }
    FileResult finish(bool durable) override { return m_writer->finish(durable); }
    FileResult commit() override
    {
        m_writer->finish(true);
        wait();
        return m_writer->commit();
    }
    FileResult commitNew(const QString& target) override
    {
        wait();
        return m_writer->commitNew(target);
    }
    void cancel() override { m_writer->cancel(); }

private:
    void wait()
    {
        if (m_meanwhile)
            std::exchange(m_meanwhile, nullptr)();
    }
    std::unique_ptr<FileWriter> m_writer;
    std::function<void()>& m_meanwhile;
};

// The file layer of the copy that writes into the Payer List folder: each
// write but the Payer List's waits, as the user leaves a message open or a
// large run goes on, while meanwhile runs.
class WaitingFiles : public FaultyFileSystem
{
public:
    std::function<void()> meanwhile;
    std::unique_ptr<FileWriter> startWrite(const QString& path) override
    {
        return std::make_unique<WaitingWriter>(FaultyFileSystem::startWrite(path), meanwhile);
    }
};

// The other copy, sharing the folder: it adds a payer while this copy's
// write waits, its temporary file ten minutes old.
void anotherCopyAddsAPayer(const QString& folder)
{
    ageEveryFileBut(folder, { kLivePayerListName });
    FaultyFileSystem files;
    ScriptedUi ui;
    AppContext context { ui, files };
    context.prefs.defaultFolder = folder;
    context.prefs.pathPayerListFile = folder;
    AddPayerForm add(context);
    add.fields = betaFields();
    EXPECT_TRUE(add.save()) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(ui.texts(), QStringList {});
}

TEST(PayerListFolder, EveryOtherWriteOfTheProgramWaitingPastTheStaleTimeCommitsWhole)
{
    const QByteArray pdf = QByteArrayLiteral("%PDF-1.4 a payment summary\n%%EOF\n");
    const struct {
        const char* write;
        // Makes the write in the Payer List folder; what it wrote, by name.
        std::function<std::map<QString, QByteArray>(PayerWorldOf<ScriptedUi, WaitingFiles>& w)> run;
        QStringList told;
    } writes[] = {
        { "all payees' payment summaries",
            [&pdf](PayerWorldOf<ScriptedUi, WaitingFiles>& w) {
                std::map<QString, QByteArray> made;
                PaymentSummaryBatch batch(w.files, w.dir.path());
                for (const char* payee : { "Ann", "Bob", "Cleo" }) {
                    QString path;
                    const QByteArray document = pdf + payee;
                    EXPECT_TRUE(batch.add(QString::fromLatin1(payee), document, path).ok());
                    made[fileNameOf(path)] = document;
                }
                EXPECT_TRUE(batch.commit().ok());
                EXPECT_EQ(batch.committed(), 3);
                return made;
            },
            {} },
        { "an export",
            [](PayerWorldOf<ScriptedUi, WaitingFiles>& w) {
                w.context.payers = { { kWpnKey, wpnEntry() } };
                w.ui.answerFile(w.path(QStringLiteral("PayerListExport.mpl")));
                ExportPayerList(w.context);
                return std::map<QString, QByteArray> { { QStringLiteral("PayerListExport.mpl"),
                    WritePayerList(w.context.payers) } };
            },
            { QStringLiteral("Export complete.") } },
        { "a report save",
            [](PayerWorldOf<ScriptedUi, WaitingFiles>& w) {
                w.report().payerName = QStringLiteral("Bee Family Trust");
                const QString path = w.path(QStringLiteral("June.qls"));
                EXPECT_TRUE(WriteReportFile(w.context, path));
                return std::map<QString, QByteArray> { { QStringLiteral("June.qls"), StoreReport(w.report()) } };
            },
            {} },
    };
    for (const auto& c : writes) {
        SCOPED_TRACE(c.write);
        PayerWorldOf<ScriptedUi, WaitingFiles> w;
        w.writeLive(WritePayerList({ { kWpnKey, wpnEntry() } }));
        bool added = false;
        w.files.meanwhile = [&] {
            anotherCopyAddsAPayer(w.dir.path());
            added = true;
        };
        const std::map<QString, QByteArray> made = c.run(w);
        EXPECT_TRUE(added);
        EXPECT_EQ(w.ui.texts(), c.told);
        QStringList names { kLivePayerListName };
        for (const auto& [name, bytes] : made) {
            EXPECT_EQ(PayerWorld::read(w.path(name)), bytes) << name.toStdString();
            names << name;
        }
        names.sort();
        QStringList there = folderFiles(w.dir.path());
        there.sort();
        EXPECT_EQ(there, names);
        EXPECT_EQ(wholeKeysIn(w.liveBytes()), (QStringList { kWpnKey, QStringLiteral("51824753556002") }));
    }
}

// A user's files named like the program's temporary files, in any letters,
// ten minutes old: a change leaves every one as it was.
TEST(PayerListFolder, AUsersFilesNamedLikeTemporaryFilesStay)
{
    const QStringList names { QStringLiteral(".qls-notes.tmp"), QStringLiteral(".QLS-BACKUP.TMP"),
        QStringLiteral("mytemp-report.foo"), QStringLiteral("MYTEMP-x.FOO"), QStringLiteral(".qls-0123456789ab.tmp"),
        QStringLiteral("mytemp-0123456789abcdef0123456789abcdef.foo"),
        QStringLiteral(".LIVEPAYERLIST.MPL-0123456789AB.TMP"), QStringLiteral(".livepayerlist.mpl-0123456789ab.tmp"),
        QStringLiteral(".LivePayerList.mpl-0123456789ab.tmp.bak"), QStringLiteral(".LivePayerList.mpl-notes.tmp"),
        QStringLiteral("LivePayerList.mpl-0123456789ab.tmp") };
    PayerWorld w;
    w.writeLive(WritePayerList({ { kWpnKey, wpnEntry() } }));
    for (const QString& name : names)
        PayerWorld::write(w.path(name), name.toUtf8());
    ageEveryFileBut(w.dir.path(), { kLivePayerListName });

    AddPayerForm add(w.context);
    add.fields = betaFields();
    EXPECT_TRUE(add.save());
    for (const QString& name : names)
        EXPECT_EQ(PayerWorld::read(w.path(name)), name.toUtf8()) << name.toStdString();
    QStringList expected = names;
    expected << kLivePayerListName;
    expected.sort();
    QStringList there = folderFiles(w.dir.path());
    there.sort();
    EXPECT_EQ(there, expected);
}

} // namespace
