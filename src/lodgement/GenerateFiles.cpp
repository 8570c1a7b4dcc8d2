/*
 * Drives the lodgement-file buttons: two pass straight to the PDF services, one checks the report,
 * shows a summary, asks for a path and writes the VESK.A01 file, and one saves the text summary
 * kept from that run. The A01 save builds the records twice, once to check and measure them in
 * scratch and once streaming them to a writer, and commits only when both builds agree on outcome
 * and length. Report.fileGenerated and Report.summaryText carry the result to the summary save.
 */
#include "lodgement/GenerateFiles.h"

#include "lodgement/LodgementWriter.h"
#include "lodgement/PdfServices.h"
#include "platform/FileSystem.h"
#include "platform/UserInterface.h"
#include "report/AppContext.h"
#include "report/FieldHelpers.h"

#include <exception>
#include <memory>

GenerateFiles::GenerateFiles(AppContext& context, PdfServices& pdf, Clock clock)
    : m_context(context), m_pdf(pdf), m_clock(std::move(clock))
{
}

bool GenerateFiles::paymentSummariesEnabled() const
{
    // Payment summaries are offered unless the report is marked A01-file-only (a01FileOnly equal
    // to 1); any other value, 0 included, enables them.
    return m_context.report().a01FileOnly != 1;
}

void GenerateFiles::OnBnClickedAtoMediaForm()
{
    m_pdf.atoMediaForm(m_context);
}

void GenerateFiles::OnBnClickedPaymentSummaries()
{
    m_pdf.paymentSummaries(m_context);
}

void GenerateFiles::OnBnClickedVeskA01File()
{
    // buildAndSave's catch-all restores the summary before rethrowing, so a std::exception from
    // the write reaches this message with the summary text already set.
    try {
        buildAndSave();
    } catch (const std::exception&) {
        m_context.ui.message(
            QStringLiteral("An unknown error has occurred during \nthe file save process - Ref #1004."));
    }
}

void GenerateFiles::buildAndSave()
{
    Report& report = m_context.report();
    UserInterface& ui = m_context.ui;
    // Cleared first so that every early return below leaves the summary save refusing until this
    // run commits a file.
    report.fileGenerated = 0;

    // A payer flagged as not in the list (payerNotInList equal to 2) stops the save before any
    // records are built.
    if (report.payerNotInList == 2) {
        ui.message(kPayerNotInListMessage, MessageButtons::Ok, MessageIcon::None);
        return;
    }

    // Taken before the dialogs, so the heading records when the records were checked rather than
    // when the path was chosen.
    const QString generatedAt = m_clock().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    // The records are made and checked here and made again as they are
    // written: the file is never held whole.
    LodgementBuild build = CheckLodgement(report);
    // Stopped2012 also clears any summary kept from an earlier run; Refused leaves it as it was.
    switch (build.outcome) {
    case LodgementBuild::Outcome::Stopped2012:
        ui.message(kYear2012Message);
        report.summaryText.clear();
        return;
    case LodgementBuild::Outcome::Refused:
        // Nothing malformed is offered for saving: the user corrects the field first.
        ui.message(build.refusal);
        return;
    case LodgementBuild::Outcome::Built:
        break;
    }

    const qint64 length = build.fileBytes;
    // The check build counts the bytes it would write; a length that is not whole records stops
    // here. With 10 payees the file is 16 records (five headers, the payees, one total), so the
    // derived count shows 16.000000, six more than the payee count.
    if (length % kRecordLength != 0) {
        ui.message(QStringLiteral("There is a problem with the size of this file.\nPlease send a copy to the Vendor "
                                  "so the cause can be determined."));
        return;
    }

    ui.message(QStringLiteral("Summary of File: \r\n\r\nTotal Payees Count = ") + QString::number(build.payeeRecords)
                   + QStringLiteral("\r\n\r\nDerived Total Count = ")
                   + QString::number(double(length) / double(kRecordLength), 'f', 6)
                   + QStringLiteral("\r\n\r\nThe Derived Total Count is the size of the \nfile divided by 628. This "
                                    "should be exactly \n6 more than the Total Payees Count."),
               MessageButtons::Ok, MessageIcon::Information);

    FileDialogRequest request;
    request.defaultExtension = QStringLiteral("*.A01");
    request.defaultName = QStringLiteral("VESK") + report.reportYear;
    request.filter = QStringLiteral(
        "VESK Files (*.A01)|*.A01|VESK Files (*.A02)|*.A02|VESK Files (*.A03)|*.A03|All Files (*.*)|*.*||");
    request.initialFolder = m_context.prefs.lodgementFolder();
    request.overwritePrompt = true;
    // An empty optional means the user cancelled; nothing is written and fileGenerated stays 0.
    const std::optional<QString> path = ui.saveFileName(request);
    if (!path)
        return;

    FileResult written;
    {
        WaitCursor wait(ui);
        // The previous summary gives way first, so the run never holds two.
        report.summaryText = QByteArray();
        const QString heading = SummaryHeading(*path, generatedAt);
        try {
            const std::unique_ptr<FileWriter> writer = m_context.files.startWrite(*path);
            // The streamed build makes no summary: the summary kept is the check build's, joined
            // to a heading naming the chosen path.
            const LodgementBuild again = WriteLodgement(report, *writer);
            // Any difference from the checked build, in outcome or byte count, discards the
            // partial file instead of committing records the user did not see summarised.
            if (again.outcome != LodgementBuild::Outcome::Built || again.fileBytes != length) {
                writer->cancel();
                written = { FileError::Other, QStringLiteral("The records changed while they were written.") };
            } else {
                written = writer->commit();
            }
        } catch (...) {
            // The summary is restored before the exception propagates, but fileGenerated stays 0,
            // so the summary save still refuses.
            report.summaryText = JoinSummary(heading, std::move(build.summaryBody));
            throw;
        }
        report.summaryText = JoinSummary(heading, std::move(build.summaryBody));
    }
    if (!written.ok()) {
        ui.message(written.error == FileError::AccessDenied
                ? kSorry1WriteMessage
                : WithReason(QStringLiteral("File was not saved - Ref #222."), written));
        return;
    }
    report.fileGenerated = 1;
    TellSaved(ui, *path, written, QStringLiteral("VESK.A01 file saved."));
    // The ATO receives what the file holds, so a value cut to its field is
    // named for the user to shorten it as it should read.
    if (build.cuts.count > 0)
        ui.message(LodgedCutsMessage(build.cuts), MessageButtons::Ok, MessageIcon::Warning);
}

void GenerateFiles::OnBnClickedSummary()
{
    try {
        saveSummary();
    } catch (const std::exception&) {
        m_context.ui.message(
            QStringLiteral("An unknown error has occurred during \nthe file save process - Ref #1005."));
    }
}

void GenerateFiles::saveSummary()
{
    Report& report = m_context.report();
    UserInterface& ui = m_context.ui;
    // Both conditions are needed: after a failed or cancelled save summaryText can still hold a
    // summary while fileGenerated is 0, and the summary is only offered once its file is on disk.
    if (report.summaryText.isEmpty() || report.fileGenerated == 0) {
        ui.message(QStringLiteral("No Summary to Print. \n\nPlease generate the VESK.A01 file first."));
        return;
    }

    FileDialogRequest request;
    request.defaultExtension = QStringLiteral("*.txt");
    request.defaultName = QStringLiteral("VESK_Summary");
    request.filter = QStringLiteral("VESK Summary Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    request.initialFolder = m_context.prefs.lodgementFolder();
    request.overwritePrompt = true;
    const std::optional<QString> path = ui.saveFileName(request);
    if (!path)
        return;

    FileResult written;
    {
        WaitCursor wait(ui);
        // The summary is kept as the UTF-8 bytes the file holds.
        written = m_context.files.writeWhole(*path, report.summaryText);
    }
    if (!written.ok()) {
        ui.message(written.error == FileError::AccessDenied
                ? kSorry1WriteMessage
                : WithReason(QStringLiteral("An unknown error has occurred during \nthe file save process - Ref "
                                            "#1005a."),
                    written));
        return;
    }
    TellSaved(ui, *path, written, QStringLiteral("Summary file saved."));
}
