/*
 * Predicts what the game would do with a configuration file and prints the answer, with an exit
 * code. The text is read and parsed as one JSON object, then its keys decide the route. If a key
 * the game reads is present, the text is a remote document and each such key's value is checked as
 * a table of its own; otherwise the whole text is checked as a single table. Both routes collect
 * problems, tables that fall back and tables that are patched, and end in one shared report.
 */
#include "app/ConfigCheck.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "app/TextFile.h"
#include "data/RemoteDocument.h"
#include "data/TableCatalog.h"
#include "data/TableParser.h"

namespace ironpulse {

namespace {

std::optional<TableId> TableNamed(const std::string& name) {
    for (const TableInfo& t : AllTables())
        if ((t.remoteKey && name == t.remoteKey) || name == t.builtinName) return t.id;
    return std::nullopt;
}

bool IsRemoteKeyName(const std::string& key) {
    for (const TableInfo& t : AllTables())
        if (t.remoteKey && key == t.remoteKey) return true;
    return false;
}

// Used on both the accepted and the ignored values. The null test must come first, because a table
// without a remote key has no string to look up.
bool IsRemoteKey(const std::map<std::string, std::string>& values, const TableInfo& t) {
    return t.remoteKey && values.count(t.remoteKey);
}

std::string RemoteKeys() {
    std::string keys;
    for (const TableInfo& t : AllTables())
        if (t.remoteKey) keys += (keys.empty() ? "" : ", ") + std::string(t.remoteKey);
    return keys;
}

const char* KeyOf(const TableInfo& t) { return t.remoteKey ? t.remoteKey : t.builtinName; }

// Which table a one-table text is: by name (option, then file name), else by the member that
// holds its rows; a text without any rows member is the configuration object. Tables that
// share a form (the three idle tables, the two exercise lists, ...) are checked as the first.
std::optional<TableId> TableOf(const std::string& path, const std::string& table, const RemoteDocument& doc,
                               std::string& note) {
    if (!table.empty()) {
        // A name given by option is final: an unknown one gives no table and does not fall through
        // to the file name or the rows member.
        const auto id = TableNamed(table);
        if (!id) note = "--table " + table + " is not a table of the game";
        return id;
    }
    // The stem drops the folder and the last extension, so cfg/Name.json is looked up as Name.
    if (const auto id = TableNamed(std::filesystem::path(path).stem().string())) return id;
    for (const TableInfo& t : AllTables()) {
        if (!t.wrapper || !doc.values.count(t.wrapper)) continue;
        // The first table in catalogue order wins; the hint is added when another table has the
        // same rows member. It starts with a space because the caller appends it to the table's
        // name.
        for (const TableInfo& twin : AllTables())
            if (twin.id != t.id && twin.wrapper && std::string(twin.wrapper) == t.wrapper) {
                note = " (other tables share this form: name the table with --table)";
                break;
            }
        return t.id;
    }
    return TableId::DataConfig;
}

// The problems alone decide the result, 0 without any and 1 otherwise; notes are printed but never
// change it. With two problems, A falling back and B patched, the last line reads "2 problems: the
// game would use its built-in table for A, and built-in values for the missing members of B".
int Report(const std::vector<std::string>& problems, const std::vector<std::string>& fallbacks,
           const std::vector<std::string>& patched, const std::vector<std::string>& notes, const std::string& used,
           std::ostream& out) {
    for (const std::string& p : problems) out << "  " << p << "\n";
    for (const std::string& n : notes) out << n << "\n";
    if (problems.empty()) {
        out << "OK: the game would use " << used << " as given\n";
        return 0;
    }
    const auto names = [](const std::vector<std::string>& list) {
        std::string text;
        for (const std::string& f : list) text += (text.empty() ? "" : ", ") + f;
        return text;
    };
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << ": the game would use ";
    if (!fallbacks.empty()) out << "its built-in table for " << names(fallbacks);
    if (!fallbacks.empty() && !patched.empty()) out << ", and ";
    if (!patched.empty()) out << "built-in values for the missing members of " << names(patched);
    out << "\n";
    return 1;
}

}  // namespace

// Returns 0 when there is nothing to complain about, 1 when the game would use built-in data for
// some or all of it, and 2 when no check could be made because the file was not read or the table
// name is unknown.
int CheckConfig(const std::string& path, const std::string& table, std::ostream& out) {
    std::string text, error;
    if (!ReadTextFile(path, kMaxConfigBytes, text, error)) {
        out << error << "\n";
        return 2;
    }
    const RemoteDocument doc = ParseRemoteDocument(text);
    if (!doc.ok) {
        out << path << ": " << doc.error << "; the game would use every built-in table\n";
        return 1;
    }
    // Starts true for an empty object, which would otherwise pass as a configuration object
    // without rows.
    bool isDocument = false, hasRows = false, looksLikeKeys = doc.values.empty() && doc.ignored.empty();
    for (const TableInfo& t : AllTables()) {
        isDocument = isDocument || IsRemoteKey(doc.values, t) || IsRemoteKey(doc.ignored, t);
        hasRows = hasRows || (t.wrapper && doc.values.count(t.wrapper));
    }
    // rfind with position 0 matches at the start of the key, so this is a prefix test.
    for (const auto& [key, value] : doc.values) looksLikeKeys = looksLikeKeys || key.rfind("Data_", 0) == 0;
    // A known file name or the option marks the text as one table, so odd-looking keys do not end
    // the check early.
    const bool named = !table.empty() || TableNamed(std::filesystem::path(path).stem().string());
    if (!isDocument && !hasRows && !named && looksLikeKeys) {
        out << path << ": none of the keys the game reads (" << RemoteKeys()
            << ") is present; the game would use every built-in table\n";
        return 1;
    }

    std::vector<std::string> problems, fallbacks, patched;
    if (!isDocument) {
        std::string note;
        const auto id = TableOf(path, table, doc, note);
        if (!id) {
            out << note << "\n";
            return 2;
        }
        out << path << ": table " << KeyOf(InfoOf(*id)) << note << "\n";
        const TableCheck check = CheckTable(*id, text);
        std::vector<std::string> patched;
        if (!check.problems.empty()) (check.fallsBack ? fallbacks : patched).push_back(KeyOf(InfoOf(*id)));
        return Report(check.problems, fallbacks, patched, {}, "the table", out);
    }

    out << path << ": remote configuration document\n";
    std::size_t used = 0;
    std::string absent, unknown;
    for (const TableInfo& t : AllTables()) {
        if (!t.remoteKey) continue;
        const auto value = doc.values.find(t.remoteKey);
        // Looked up before the absent test, or a key whose value has the wrong JSON type would be
        // listed as merely missing instead of as a problem.
        if (const auto odd = doc.ignored.find(t.remoteKey); odd != doc.ignored.end()) {
            problems.push_back(std::string(t.remoteKey) + ": the value is a JSON " + odd->second +
                               ", expected the table's JSON text (a string or an object)");
            fallbacks.push_back(t.remoteKey);
            continue;
        }
        // An empty value counts as absent: it goes into a note and leaves the exit code alone.
        if (value == doc.values.end() || value->second.empty()) {
            absent += (absent.empty() ? "" : ", ") + std::string(t.remoteKey);
            continue;
        }
        const TableCheck found = CheckTable(t.id, value->second);
        if (found.problems.empty()) {
            ++used;
            continue;
        }
        // One table can add several problems but adds its name once, so the problem count may
        // exceed the number of tables named.
        problems.insert(problems.end(), found.problems.begin(), found.problems.end());
        (found.fallsBack ? fallbacks : patched).push_back(t.remoteKey);
    }
    for (const auto& [key, value] : doc.values)
        if (!IsRemoteKeyName(key)) unknown += (unknown.empty() ? "\"" : ", \"") + key + "\"";
    std::vector<std::string> notes;
    if (!absent.empty()) notes.push_back("Not in the document (the game keeps its built-in tables): " + absent);
    if (!unknown.empty()) notes.push_back("Not keys the game reads (ignored): " + unknown);
    return Report(problems, fallbacks, patched, notes,
                  used == 1 ? std::string("the 1 table of the document") : "the " + std::to_string(used) + " tables of the document",
                  out);
}

}  // namespace ironpulse
