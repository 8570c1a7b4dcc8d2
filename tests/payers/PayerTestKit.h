#pragma once

#include "payers/AddPayerForm.h"
#include "payers/DamagedListTexts.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "payers/PayerValidation.h"
#include "report/AppContext.h"
#include "report/CPayers.h"
#include "support/FaultyFileSystem.h"
#include "support/ScriptedUi.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>

// The file layer of a copy whose share gives the Payer List file's old size
// for a while: once cutAt is given, each read of livePath stops at
// cutAt(n), n counting those reads, until it gives the whole file (-1).
class StaleSizeFiles : public FaultyFileSystem
{
public:
    QString livePath;
    std::function<qsizetype(int read)> cutAt; // a size, or -1 for the whole file
    int reads = 0;

    FileResult readAll(const QString& path, QByteArray& contents) override
    {
        const FileResult read = FaultyFileSystem::readAll(path, contents);
        if (read.ok() && path == livePath && cutAt) {
            const qsizetype cut = cutAt(reads++);
            if (cut >= 0)
                contents.truncate(cut);
        }
        return read;
    }
};

// A Payer List folder of its own, a scripted user, a profile of its own.
template <class Ui = ScriptedUi, class Files = FaultyFileSystem> struct PayerWorldOf {
    TestProfile profile;
    QTemporaryDir dir;
    Files files;
    Ui ui;
    AppContext context { ui, files };

    PayerWorldOf()
    {
        context.prefs.defaultFolder = dir.path();
        context.prefs.pathPayerListFile = dir.path();
        // A read cut short is tried again for a moment only.
        context.payerListRereadWait = std::chrono::milliseconds(300);
    }

    Report& report() { return context.report(); }
    QString livePath() const { return dir.path() + QStringLiteral("/LivePayerList.mpl"); }
    QString path(const QString& name) const { return dir.path() + u'/' + name; }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QByteArray liveBytes() const { return read(livePath()); }
    void writeLive(const QByteArray& bytes) const { write(livePath(), bytes); }
};
using PayerWorld = PayerWorldOf<>;

// A user interface whose answer to one message is an exception, standing in
// for any unexpected failure in the middle of a handler.
class FailingUi : public ScriptedUi
{
public:
    QString failOn;
    bool throwStandard = true;

    Answer message(const QString& text, MessageButtons buttons, MessageIcon icon) override
    {
        const Answer a = ScriptedUi::message(text, buttons, icon);
        if (!failOn.isEmpty() && text == failOn) {
            failOn.clear();
            if (throwStandard)
                throw std::runtime_error("injected");
            throw 42;
        }
        return a;
    }
};

// The two entries of the fixture two_payers.mpl.
inline CPayers wpnEntry()
{
    CPayers p;
    p.ref = QStringLiteral("B-7");
    p.name = QStringLiteral("Bee Family Trust");
    p.abn = QStringLiteral("00123456782");
    p.branch = QStringLiteral("000");
    p.address1 = QStringLiteral("PO Box 12");
    p.suburb = QStringLiteral("Alice Springs");
    p.state = QStringLiteral("NT");
    p.postcode = QStringLiteral("870");
    p.contact = QStringLiteral("Bea Jones");
    p.phone = QStringLiteral("08 8952 0000");
    p.fax = QStringLiteral("08 8952 0001");
    p.date = 1546300800;
    return p;
}
inline const QString kWpnKey = QStringLiteral("00123456782000");

inline CPayers acmeEntry()
{
    CPayers p;
    p.ref = QStringLiteral("R1");
    p.name = QStringLiteral("Acme Caf\u00e9 Pty Ltd");
    p.tradingName = QStringLiteral("Acme");
    p.abn = QStringLiteral("51824753556");
    p.reserved5 = QStringLiteral("legacy");
    p.branch = QStringLiteral("001");
    p.address1 = QStringLiteral("1 Main St");
    p.address2 = QStringLiteral("Level 2");
    p.suburb = QStringLiteral("Darwin");
    p.state = QStringLiteral("NT");
    p.postcode = QStringLiteral("0800");
    p.contact = QStringLiteral("Jo Smith");
    p.phone = QStringLiteral("08 8999 1234");
    p.date = 1530316800;
    return p;
}
inline const QString kAcmeKey = QStringLiteral("51824753556001");

// Fields that pass every rule.
inline PayerFields validPayerFields()
{
    PayerFields f;
    f.name = QStringLiteral("Acme Pty Ltd");
    f.abn = QStringLiteral("51 824 753 556");
    f.branch = QStringLiteral("001");
    f.address1 = QStringLiteral("1 Main St");
    f.suburb = QStringLiteral("Darwin");
    f.state = QStringLiteral("NT");
    f.postcode = QStringLiteral("0800");
    f.contact = QStringLiteral("Jo Smith");
    f.phone = QStringLiteral("08 8999 1234");
    return f;
}

// Beta: Acme on branch 002, a second payer of the same ABN.
inline PayerFields betaFields()
{
    PayerFields f = validPayerFields();
    f.name = QStringLiteral("Beta Pty Ltd");
    f.branch = QStringLiteral("002");
    return f;
}

// Saves an Add or Edit Payer form: true when its dialog closes; one kept
// open keeps what was typed.
template <class Form> bool saveKeepingTyped(Form& form)
{
    const PayerFields typed = form.fields;
    const bool closed = form.save();
    EXPECT_TRUE(closed || form.fields == typed);
    return closed;
}

// Every file a folder holds, hidden ones (a lock left behind) too.
inline QStringList folderFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The keys of a whole Payer List file, in file order.
inline QStringList wholeKeysIn(const QByteArray& bytes)
{
    QStringList keys;
    EXPECT_EQ(ReadPayerListBytes(bytes, [&keys](const QString& key, CPayers) { keys << key; }), PayerListBytes::Whole);
    return keys;
}

// The damaged Payer List files kept aside in folder.
inline QStringList keptAsideFiles(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral("LivePayerList-unreadable-*") }, QDir::Files);
}

// What an import asks about a key the Payer List holds, after the key and name.
inline const QString kReplaceQuestionTail = QStringLiteral(
    "\n\nThis Payer with this ABN/Branch combination already exists in the Payer List.\r\n\r\nDo you want to "
    "replace with the imported Payer.");

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const CPayers& p, std::ostream* os)
{
    QStringList texts;
    visitPayerTexts(p, [&texts](const QString& text) { texts << text; });
    *os << '{' << texts.join(u'|').toStdString() << '|' << p.date << '}';
}

// Opening a damaged Payer List file, a change of it and an Import of the
// file kept aside: the list shows the payers read whole from it, the
// change carries them into the new list and keeps the file aside, every
// byte of it, and Import of that file brings back the same payers; each
// says how many payers, and, as `said` counts them, how many records are
// left and how many payers the file's count gives that it does not hold.
inline void CheckDamagedListFlows(const QByteArray& bytes, const PayerMap& expected, const PayerListCounts& said)
{
    const QString added = QStringLiteral("51824753556002");
    PayerWorld w;
    w.writeLive(bytes);

    ASSERT_EQ(OpenLivePayerList(w.context), PayerListLoad::Damaged);
    EXPECT_EQ(w.context.payers, expected);
    EXPECT_EQ(w.ui.texts(),
        QStringList { kPayerListDamagedShown.arg(w.livePath(),
            QStringLiteral("Only the %1 Payers that could be read from it whole are shown.").arg(expected.size())
                + damaged_list_texts::notInFile(said)) });
    w.ui.messages.clear();

    AddPayerForm add(w.context);
    add.fields = betaFields();
    ASSERT_TRUE(saveKeepingTyped(add));
    const QStringList aside = keptAsideFiles(w.dir.path());
    ASSERT_EQ(aside.size(), 1);
    const QString asidePath = w.path(aside.front());
    EXPECT_EQ(PayerWorld::read(asidePath), bytes);
    PayerMap written = expected;
    written.emplace(added, w.context.payers.at(added));
    EXPECT_EQ(w.liveBytes(), WritePayerList(written));
    EXPECT_EQ(w.ui.texts(),
        QStringList { QStringLiteral("The Payer List file\n\n") + w.livePath()
            + QStringLiteral("\n\nis damaged. The Payer List file has been written again with the %1 Payers "
                             "that could be read from it whole and your change.")
                  .arg(expected.size())
            + damaged_list_texts::notCarried(
                said, QStringLiteral("is only in the damaged file."), QStringLiteral("are only in the damaged file."))
            + QStringLiteral(" The damaged file, with all it held, has been kept as\n\n") + asidePath });

    PayerWorld other;
    other.ui.answerFile(asidePath);
    ImportPayerList(other.context);
    EXPECT_EQ(other.context.payers, expected);
    EXPECT_EQ(other.liveBytes(), WritePayerList(expected));
    EXPECT_EQ(other.ui.texts(),
        QStringList { QStringLiteral("The file\n\n") + asidePath
            + QStringLiteral("\n\nis damaged: only the %1 Payers that could be read from it whole have been "
                             "imported.")
                  .arg(expected.size())
            + damaged_list_texts::notCarried(
                said, QStringLiteral("has not been imported."), QStringLiteral("have not been imported."))
            + QStringLiteral(" The file itself has been left as it is.") });
}
// The same, of a file that holds every payer its count gives, whole or
// not, and no other version of one: `left` records are left.
inline void CheckDamagedListFlows(const QByteArray& bytes, const PayerMap& expected, int left)
{
    PayerListCounts said;
    said.recordsLeft = left;
    CheckDamagedListFlows(bytes, expected, said);
}
