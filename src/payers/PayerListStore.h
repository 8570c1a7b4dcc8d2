#pragma once

#include "platform/FileSystem.h"
#include "report/CPayers.h"

#include <QString>

#include <chrono>
#include <functional>

class AppContext;

inline const QString kLivePayerListName = QStringLiteral("LivePayerList.mpl");

// The temporary files of the Payer List's writes, named after its file so
// that no other write of the program, nor a user, names a file so: a change
// takes away those that writes cut off left in its folder, and only those.
inline const TemporaryNames kPayerListTemporaries { u'.' + kLivePayerListName + u'-', QStringLiteral(".tmp") };

// LivePayerList.mpl in the Payer List folder.
QString LivePayerListPath(const AppContext& context);

// What became of one change to the Payer List file.
enum class PayerListChange {
    Written, // the file holds the change
    Refused, // the change refused the list as the file holds it: nothing written
    Busy, // another copy of the program held the file for the whole wait, left a lock this copy cannot take
          // over, or took this copy's lock over: nothing written
    NotWritten, // the file, or the lock file beside it, could not be written, or their folder could not be
                // reached: it is as it was, or, as told, whether it holds the change cannot be known
    Gone, // the file this copy read or wrote in that folder is not there now: nothing written, nothing told
    Cancelled, // the user stopped the wait for a whole read of the file: nothing written, nothing told
};

// How the file a change is applied to was read.
enum class PayerListRead {
    Whole, // every entry the file holds
    Missing, // no file: the change starts a list
    // Damaged on the disk: only the payers that read whole from it (by
    // IsWholePayerRecord); the file is kept aside before the change is written.
    Damaged,
};

// Applies one change to LivePayerList.mpl as the file is at this moment, so
// that what other copies of the program sharing it wrote since this copy read
// it is kept. Under the lock beside the file, held for this read, change and
// write only (a disk that gives no lock is written without one): reads the
// file's entries, hands them to change and, when change returns true, writes
// them back whole and sets the preference "Set1". change returns false to
// refuse, and its caller tells the user why once the lock is let go.
// The list is written only from a whole read. A read that ends short of the
// entries the file's count gives is the file's own end on a disk of this
// machine; on a network or user-space file system, which may give a file's
// old size, it is read again for as long as a share may keep that size
// (payerListRereadWait), in a wait window that names the folder, counts the
// seconds down and has Cancel (Cancelled). One never read whole is left as it
// is and nothing is written (NotWritten). A file damaged on the disk (cut
// short on a local disk, the same bytes all the while on a share, or bytes
// past its entries, a record that does not read whole) first takes a new
// name beside it, so none of its bytes is lost, and change is given the
// payers that read whole from it, those past the damage too; one
// that cannot be read at all is left as it is and nothing is written
// (NotWritten). change learns how the file was read. Afterwards the Payer List holds what the file holds
// (Busy, Gone, Cancelled, and a file that cannot be read or never read whole,
// leave it as it was). Busy and NotWritten are told the user here. A write
// whose folder stopped answering at the rename is looked at, as Export's
// is: found holding the change, it is Written and told with the share's
// error; found without it in the very folder the lock was taken in, nothing
// was changed; where the folder does not answer or shows another folder or
// none (a share dropped to its mount point), that it cannot be known.
// Where there is no file, change starts a first list from nothing; but where
// this user's program has read or written one in that folder, in this run or
// an earlier one, a new list would hide every payer of the old one (a share
// that dropped or is not yet connected shows the empty folder beneath it),
// and where the folder holds a damaged list kept aside, one would hide the
// payers to be brought back from it: so nothing is written (Gone) unless
// startAnew gives the user's word.
PayerListChange ChangeLivePayerList(AppContext& context,
    const std::function<bool(PayerMap& entries, PayerListRead read)>& change, bool startAnew = false);
PayerListChange ChangeLivePayerList(
    AppContext& context, const std::function<bool(PayerMap& entries)>& change, bool startAnew = false);

// What the wait window says while the Payer List file in folder is read
// again, with left of the wait to go (in whole seconds, rounded up).
QString PayerListRereadText(const QString& folder, std::chrono::milliseconds left);

// Asks whether to start a new Payer List, holding only `what`, in the folder
// whose file was Gone. True on Yes.
bool AskToStartNewPayerList(AppContext& context, const QString& what);
// What a change that found the file Gone says: the folder, and how many
// payers the file held when this user's program, in this run or an earlier
// one, last read or wrote it. Where the folder holds a damaged Payer List
// file kept aside, it names the one kept last, says how many payers it holds
// whole and that Import brings them back.
QString GonePayerListText(AppContext& context);

enum class PayerListLoad {
    Loaded, // the Payer List now holds the file's entries
    NotOpened, // no file (or none readable): the Payer List kept what it held
    Damaged, // read in part: the Payer List holds the payers that read whole
};
// Who reads the list, for what is said of a list read in part.
enum class PayerListReader {
    Dialog, // the Payer List dialog, which shows it
    ReportOpened, // the look-up of an opened report's payer
};
// The read of LivePayerList.mpl by the Payer List dialog and by the opening
// of a report, read as a change reads it (a read cut short on a share read
// again in the wait window): the Payer List holds the file's entries; a file
// damaged, or never read whole, is told naming it, and the Payer List holds
// the payers that read whole, said to be incomplete. How many payers the
// folder's list holds is remembered only from a whole read. No file, or one
// that cannot be read, leaves the Payer List as it was; no file where a
// damaged list was kept aside is told as GonePayerListText tells it.
PayerListLoad OpenLivePayerList(AppContext& context, PayerListReader reader = PayerListReader::Dialog);

// Asks for a file and writes the whole Payer List to it; never to a file
// named as a Payer List file (LivePayerList.mpl in any letters, in any
// folder), nor to the Payer List file itself however the path spells it,
// nor to one named as a file kept beside a Payer List. A write whose folder
// stopped answering is told by what is there: the file whole, or not, or
// nothing known; one into the Payer List folder that no longer shows the
// list read or written there says so.
void ExportPayerList(AppContext& context);
// Whether name, in any letters, is that of a file the program keeps beside
// a Payer List file: its lock file and those a takeover of it makes, the
// file layer's temporary files, a damaged list kept aside.
bool IsKeptBesidePayerList(const QString& name);
// Asks for a file and merges its entries into LivePayerList.mpl as it is
// when they are written, asking before replacing an entry of the same key
// (again for a key another copy added while the questions were asked).
// Cancel at a question leaves the Payer List file as it was. Of a damaged
// file (a Payer List kept aside among them) the payers that read whole are
// imported, and the import says how many and that the file is damaged; one
// without any adds nothing. The file imported is never changed.
void ImportPayerList(AppContext& context);

// Rereads the Payer List file as the Payer List dialog does and reconciles
// the report's payer with it: a payer read whole from a damaged file is
// found. Called after a report was opened.
void LoadPayerListAndMatchPayer(AppContext& context);

inline const QString kPayerListBusy = QStringLiteral(
    "Another copy of Quillastrand is changing the Payer List file, so nothing was changed.\n\nPlease try again in a "
    "moment.");
inline const QString kPayerRemovedMeanwhile = QStringLiteral(
    "This Payer has been removed from the Payer List by another copy of Quillastrand. Nothing was changed.");
inline const QString kPayerListUnreadable = QStringLiteral(
    "Nothing was changed: the Payer List file\n\n%1\n\ncannot be read by this copy of Quillastrand, and writing it "
    "now could lose Payers that other copies have saved there.\n\nHave that file made readable, then try again.");
inline const QString kPayerListNotWhole = QStringLiteral(
    "Nothing was changed: the Payer List file\n\n%1\n\ncould not be read whole by this copy of Quillastrand, and "
    "writing it now could lose Payers that other copies have saved there.\n\nPlease try again in a moment.");
inline const QString kPayerListNothingSaved = QStringLiteral("Nothing has been saved: the Payer List file is as it was.");
inline const QString kPayerListHeldBy = QStringLiteral(
    "Nothing was changed: the Payer List file is held by the lock file\n\n%1\n\nwhich this copy of Quillastrand can "
    "neither read nor take over.\n\nIf no copy of Quillastrand is changing the Payer List, have that file deleted, "
    "then try again.");
inline const QString kPayerListLockNotMade = QStringLiteral(
    "Nothing was changed: the lock file\n\n%1\n\nthat keeps other copies of Quillastrand from changing the Payer "
    "List file at the same time could not be made.\n\nPlease try again in a moment.");
inline const QString kPayerListFolderUnreachable = QStringLiteral(
    "Nothing was changed: the Payer List folder\n\n%1\n\ncannot be reached by this copy of Quillastrand.\n\nOnce "
    "the folder, or the network share it is on, can be reached again, please try again.");
inline const QString kPayerListLockTakenOver = QStringLiteral(
    "Nothing was changed: another copy of Quillastrand took over the lock file\n\n%1\n\nwhile this copy was "
    "changing the Payer List file, and may be changing it now.\n\nPlease try again in a moment.");
inline const QString kPayerListGone = QStringLiteral(
    "The Payer List file is no longer in the folder\n\n%1\n\nIt held %2 when Quillastrand last read or wrote it "
    "for you. The folder may be on a network share that is not connected now, or the file may have been removed.");
inline const QString kPayerListGoneKeptAside
    = QStringLiteral("The Payer List file is no longer in the folder\n\n%1\n\nIt held %2 when Quillastrand last "
                     "read or wrote it for you. %3");
inline const QString kPayerListMissingKeptAside
    = QStringLiteral("The Payer List file is no longer in the folder\n\n%1\n\n%2");
inline const QString kPayerListKeptAside
    = QStringLiteral("A damaged Payer List file has been kept aside in that folder as\n\n%1\n\n%2");
inline const QString kPayerListRereading = QStringLiteral(
    "The Payer List in the folder\n\n%1\n\nis being read again: the network share it is on gave only part of "
    "the file, as a share may for a while after another copy of Quillastrand has changed it.\n\n%2 left. Cancel "
    "stops waiting and changes nothing.");
inline const QString kPayerListNotKeptAside = QStringLiteral(
    "Nothing was changed: the Payer List file\n\n%1\n\ncould not be read in full, and could not be kept under a "
    "new name beside it, so it has not been written again.");
inline const QString kPayerListAsideNotKnown = QStringLiteral(
    "Whether the damaged Payer List file\n\n%1\n\nhas been kept under the new name\n\n%2\n\ncannot be known now: "
    "its folder stopped answering while the file was renamed. Your change has not been written.\n\nOnce the "
    "folder can be reached again, please open the Payer List to see what it holds.");
inline const QString kPayerListDamagedKeptAside = QStringLiteral(
    "The Payer List file\n\n%1\n\nis damaged. %2 The damaged file, with all it held, has been kept as\n\n%3");
inline const QString kPayerListDamagedShown = QStringLiteral(
    "The Payer List file\n\n%1\n\nis damaged. %2 The list shown is incomplete: the next change to it keeps "
    "the damaged file beside it under a new name.");
inline const QString kPayerListDamagedRead = QStringLiteral(
    "The Payer List file\n\n%1\n\nis damaged. %2 The Payer List is incomplete: the next change to it keeps the "
    "damaged file beside it under a new name.");
inline const QString kPayerListNotWholeRead = QStringLiteral(
    "The Payer List file\n\n%1\n\ncould not be read whole: the network share it is on gave only part of it. "
    "The Payer List read is incomplete.\n\nPlease open the Payer List in a moment to read it again.");
inline const QString kPayerListNotWholeShown = QStringLiteral(
    "The Payer List file\n\n%1\n\ncould not be read whole: the network share it is on gave only part of it. "
    "The list shown is incomplete.\n\nPlease open the Payer List again in a moment.");
inline const QString kDamagedPayerAddAgain = QStringLiteral(
    "The Payer List file\n\n%1\n\nis damaged, and the Payer \"%2\" could not be read from it.\n\nDo you want "
    "to add it to the Payer List again with your details?");
inline const QString kDamagedPayerNotRemoved = QStringLiteral(
    "Nothing was removed: the Payer List file\n\n%1\n\nis damaged, and this Payer could not be read from it.");
inline const QString kImportedFromDamaged = QStringLiteral(
    "The file\n\n%1\n\nis damaged: only the %2 that could be read from it whole %3 been imported.%4 The file "
    "itself has been left as it is.");
inline const QString kPayerListChangeNotKnown = QStringLiteral(
    "Whether the Payer List file\n\n%1\n\nholds your change cannot be known now: its folder stopped answering "
    "while the file was written.\n\nOnce the folder can be reached again, please open the Payer List to see "
    "whether it does.");
inline const QString kStartNewPayerList
    = QStringLiteral("\n\nDo you want to start a new Payer List in this folder with only %1?");
inline const QString kThisPayer = QStringLiteral("this Payer");
inline const QString kTheImportedPayers = QStringLiteral("the Payers of the file you import");
inline const QString kNothingRemoved = QStringLiteral("\n\nNothing was removed.");
inline const QString kExportOntoPayerList = QStringLiteral(
    "Nothing was exported: the file\n\n%1\n\nis the Payer List file itself, which other copies of Quillastrand may "
    "be changing.\n\nPlease export the Payer List to a file of another name.");
inline const QString kExportOntoAPayerList = QStringLiteral(
    "Nothing was exported: the file\n\n%1\n\nhas the name of a Payer List file, which other copies of Quillastrand "
    "may be using.\n\nPlease export the Payer List to a file of another name.");
inline const QString kExportOntoAKeptFile = QStringLiteral(
    "Nothing was exported: the file\n\n%1\n\nhas the name of a file that Quillastrand keeps beside the Payer List "
    "file: a lock file, a temporary file, or a Payer List file kept aside.\n\nPlease export the Payer List to a file "
    "of another name.");
inline const QString kExportNotKnown = QStringLiteral(
    "Whether the export file\n\n%1\n\nwas written whole cannot be known now: its folder stopped answering while "
    "the file was written.\n\nOnce the folder can be reached again, please look at the file, or export again.");
inline const QString kExportWhereTheListWas = QStringLiteral(
    "The Payer List has been exported to\n\n%1\n\nbut the Payer List file that was in that folder is no longer "
    "there: the folder may be on a network share that is not connected now. The export file is then on this "
    "computer's own disk, hidden once the share is connected again.");
