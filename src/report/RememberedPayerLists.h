#pragma once

#include <QString>

#include <map>
#include <optional>

class FileSystem;

// The folders where this user's program has read or written a Payer List
// file, with how many payers it held then. They are kept in the user's
// profile from the moment of each read or write, so a later run, or one
// started while a share is not yet connected (its mount point an empty
// folder), still knows a list was there: one that is gone is not started
// anew without the user's word. A profile that cannot be written still
// leaves this run remembering. Each run of the program (its context) has
// its own; runs of one user share what the profile keeps. A folder is
// remembered as itself, however it is spelt: through a link to it, or by
// another spelling of its path.
class RememberedPayerLists
{
public:
    explicit RememberedPayerLists(FileSystem& files)
        : m_files(files)
    {
    }

    void remember(const QString& folder, qsizetype payers);
    // How many payers the Payer List file of folder held when this user's
    // program last read or wrote it; nothing when it never did.
    std::optional<qsizetype> held(const QString& folder) const;

private:
    // The one name a folder is remembered by, in this run and the profile.
    QString keyOf(const QString& folder) const;
    // The name a profile written before folders were resolved keeps it by.
    static QString keyAsSpelt(const QString& folder);
    std::optional<qsizetype> heldInProfile(const QString& key) const;

    FileSystem& m_files;
    // What this run has noted, by keyOf.
    std::map<QString, qsizetype> m_noted;
};
