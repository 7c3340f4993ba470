/*
 * Keeps three things about the watched file: the stamp the program knows, the last stamp the user
 * was told of, and whether a question is owed. NoteChange raises the flag only for a stamp that is
 * neither of those. TakePending clears the flag once it has been read. Watch and Accept reset all
 * three.
 */
#include "core/app/ExternalChangeWatch.h"

namespace byteloom {

void ExternalChangeWatch::Watch(const std::string& path, const FileStamp& known)
{
    m_path = path;
    // An untitled document keeps an empty stamp, and every check answers "no change" while the
    // path is empty.
    m_known = path.empty() ? FileStamp{} : known;
    m_told = m_known;
    m_pending = false;
}

bool ExternalChangeWatch::HasChanged() const
{
    return !m_path.empty() && StampOf(m_path) != m_known;
}

bool ExternalChangeWatch::NoteChange()
{
    if (m_path.empty())
        return false;
    const FileStamp now = StampOf(m_path);
    // Example: the known stamp is A and the file becomes B, so this returns true once. Further
    // reports while the file is still B return false. A later change to C is news again.
    if (now == m_known || now == m_told)
        return false;
    // Once told (or about to be), the same state is no news again; it is
    // still not the known one until the user keeps the document.
    m_told = now;
    m_pending = true;
    return true;
}

bool ExternalChangeWatch::TakePending()
{
    const bool pending = m_pending;
    m_pending = false;
    return pending;
}

void ExternalChangeWatch::Accept()
{
    m_known = StampOf(m_path);
    m_told = m_known;
    m_pending = false;
}

std::string ExternalChangeQuestion(const std::string& displayName, bool documentModified, bool readsFromFile)
{
    std::string question = displayName + " has been changed by another program.";
    if (readsFromFile)
        question += " The bytes you have not edited are read from the file and may no longer be what you saw.";
    question += " Reload it?";
    if (documentModified)
        question += "\n\nYour changes will be lost if you reload.";
    return question;
}

std::string SaveOverChangedFileQuestion(const std::string& displayName)
{
    return displayName + " has been changed by another program since it was opened. Save over it?";
}

}  // namespace byteloom
