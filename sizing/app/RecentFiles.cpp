/*
 * Keeps a list of recent files in memory and mirrors it into one section of an ini-style profile.
 * ReadList takes the section's FileN=path lines, ordered by N and limited to 1..size. WriteList
 * rewrites the profile through a temporary file, keeping the other lines and numbering the entries
 * from 1. Add puts a path first after making it absolute, dropping older copies and any overflow;
 * Remove drops an entry by index. Neither writes the profile; callers do that after a change.
 */
#include "RecentFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSecao = "[Recent File List]";

// The path is made absolute and then weakly canonical; on any error the path is returned
// unchanged.
std::string Absoluto(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path : p.string();
}

}  // namespace

CRecentFileList::CRecentFileList(std::string profilePath, int size) : m_profile(std::move(profilePath)), m_size(size) {}

std::string CRecentFileList::DefaultProfile(const std::string& programName)
{
    std::string base;
    // XDG_CONFIG_HOME counts only when set and non-empty. For example, HOME=/home/u and name x
    // give /home/u/.config/zel/x.ini. With neither variable set, the profile is relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        return programName + ".ini";
    return base + "/zel/" + programName + ".ini";
}

void CRecentFileList::ReadList()
{
    m_entries.clear();
    std::ifstream in(m_profile);
    std::string line;
    bool naSecao = false;
    std::map<int, std::string> porNumero;
    while (std::getline(in, line)) {
        // Drops the CR of CRLF line endings.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            naSecao = line == kSecao;
            continue;
        }
        const size_t eq = line.find('=');
        // Skips lines outside the section and keys shorter than "File1".
        if (!naSecao || eq == std::string::npos || eq < 5)
            continue;
        std::string chave = line.substr(0, eq);
        std::transform(chave.begin(), chave.end(), chave.begin(), ::tolower);
        if (chave.rfind("file", 0) != 0)
            continue;
        // The number after "file" is parsed: "File3" gives 3, while "FileX" (0) and, with size 4,
        // "File10" are dropped. The map orders by number, and a later duplicate number wins. Gaps
        // close up, so File1 and File3 become entries 0 and 1.
        const int n = std::atoi(chave.c_str() + 4);
        if (n >= 1 && n <= m_size && eq + 1 < line.size())
            porNumero[n] = line.substr(eq + 1);
    }
    for (const auto& [n, path] : porNumero)
        m_entries.push_back(path);
}

bool CRecentFileList::WriteList() const
{
    // Keep every other section of the profile as it was.
    std::vector<std::string> outras;
    {
        std::ifstream in(m_profile);
        std::string line;
        bool naSecao = false;
        while (std::getline(in, line)) {
            // Lines are not stripped here, so a CRLF header is matched too. The section's header
            // and lines are dropped, and the section is written again at the end.
            if (!line.empty() && line.front() == '[')
                naSecao = line == kSecao || line == std::string(kSecao) + "\r";
            if (!naSecao)
                outras.push_back(line);
        }
    }
    std::error_code ec;
    const fs::path destino(m_profile);
    // A failure to create the folder surfaces as the temporary file failing to open.
    if (destino.has_parent_path())
        fs::create_directories(destino.parent_path(), ec);
    const std::string temp = m_profile + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out)
            return false;
        for (const auto& l : outras)
            out << l << "\n";
        out << kSecao << "\n";
        for (size_t i = 0; i < m_entries.size(); ++i)
            out << "File" << (i + 1) << "=" << m_entries[i] << "\n";
        if (!out.flush())
            return false;
    }
    // The profile is replaced only after the temporary file is fully written, so a failed write
    // leaves the old profile.
    fs::rename(temp, m_profile, ec);
    if (ec) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

void CRecentFileList::Add(const std::string& path)
{
    const std::string p = Absoluto(path);
    // An equal absolute path already in the list is removed first, so the path appears once.
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), p), m_entries.end());
    m_entries.insert(m_entries.begin(), p);
    // For example, with size 4 and four entries, adding a new path gives five, and the oldest is
    // dropped.
    if (static_cast<int>(m_entries.size()) > m_size)
        m_entries.resize(static_cast<size_t>(m_size));
}

void CRecentFileList::Remove(int index)
{
    // An index out of range is ignored.
    if (index >= 0 && index < static_cast<int>(m_entries.size()))
        m_entries.erase(m_entries.begin() + index);
}
