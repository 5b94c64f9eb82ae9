/*
 * Builds the device libraries the Protdev tests run against and reads them back as text. The
 * schema is taken once from the shipped catalogue script, run in an in-memory database and cut
 * down to the four device tables. ProtdevFixture writes that schema plus seed rows to a file in
 * its temporary directory, installs an application context with its own messages and clock, and
 * makes that directory current for its lifetime. DeviceRows and AllRows flatten each table into
 * pipe-separated lines in insertion order, so tests can compare whole libraries before and after a
 * call.
 */
#include "LibraryFixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

namespace prottest {

namespace {

// The shipped catalogue's schema run in memory; the device library is what it declares on the four device
// tables (their tables, indexes and triggers), in the order it declares them.
std::string DeviceTablesOfTheShippedSchema()
{
    const std::string script = zeltest::ReadExistingFile(PROTTEST_LIBRARY_SCHEMA);
    sqlite3* db = nullptr;
    // sqlite3_open can hand back a handle even when it fails, so it is closed before throwing.
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open a database in memory");
    }
    char* error = nullptr;
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The error text may be null, and then the message stays empty.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        throw std::runtime_error(std::string(PROTTEST_LIBRARY_SCHEMA) + ": " + message);
    }
    sqlite3_stmt* stmt = nullptr;
    // "sql IS NOT NULL" skips automatic indexes, which have no statement. "ORDER BY rowid" keeps
    // declaration order, so each table comes before its indexes and triggers.
    sqlite3_prepare_v2(db,
                       "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND tbl_name IN ('dispositivo_protecao',"
                       " 'disjuntor_corrente_nominal', 'disjuntor_pontos_curva', 'fusivel_corrente_nominal')"
                       " ORDER BY rowid",
                       -1, &stmt, nullptr);
    std::string schema;
    // sqlite_master stores statements without a terminator, so ";\n" is added to make the result a
    // runnable script.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        schema += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + ";\n";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // A script that yields no fuse ratings table is not a device library, and this fails early
    // instead of every test failing later.
    if (schema.find("CREATE TABLE fusivel_corrente_nominal") == std::string::npos)
        throw std::runtime_error(std::string(PROTTEST_LIBRARY_SCHEMA) + " declares no device library");
    return schema;
}

}  // namespace

const std::string& LibrarySchema()
{
    // The local static is built on first use and then reused by every fixture in the process.
    static const std::string schema = DeviceTablesOfTheShippedSchema();
    return schema;
}

// The devices are inserted out of code order (1, 3, 4, 2) with gaps in none, so the next free code
// is 5. Device 4 is a fuse with NULL voltage whose ratings go in as 20 then 10. Only device 1's 16
// A rating has curve points.
const char* const kSampleRows = R"SQL(
INSERT INTO dispositivo_protecao VALUES (1, 'DIN curva C', 220);
INSERT INTO dispositivo_protecao VALUES (3, 'Caixa moldada', 380);
INSERT INTO dispositivo_protecao VALUES (4, 'NH gG', NULL);
INSERT INTO dispositivo_protecao VALUES (2, 'DIN curva B', 220);
INSERT INTO disjuntor_corrente_nominal VALUES (1, 16, 160, 3000, 1.45, 80, 1200.5, 160, 2500, 1800.5, 3000, 9000.5, 90);
INSERT INTO disjuntor_corrente_nominal VALUES (1, 25, 250, 3000, 1.45, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO disjuntor_corrente_nominal VALUES (2, 16, 100, 3000, 1.45, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO disjuntor_corrente_nominal VALUES (3, 100, 1000, 25000, 1.3, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO disjuntor_pontos_curva VALUES (1, 16, 100, 5000);
INSERT INTO disjuntor_pontos_curva VALUES (1, 16, 1000, 2500);
INSERT INTO fusivel_corrente_nominal VALUES (4, 20, 80, 100000, 1.6);
INSERT INTO fusivel_corrente_nominal VALUES (4, 10, 47, 100000, 1.9);
)SQL";

namespace {

std::vector<std::string> Query(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Opened read-only, so reading back cannot change the library under test.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("SQL failed: " + error);
    }
    std::vector<std::string> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        // A NULL value reads as an empty string.
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// A negative code means no filter, which is how AllRows reads every device.
std::string Where(int code)
{
    return code < 0 ? "" : " WHERE dispositivo_protecao_codigo=" + std::to_string(code);
}

// Four queries run in a fixed table order (device, breaker rating, point, fuse rating), each by
// rowid, so insertion order is compared as well as content. Alfa is rounded to 3 places so a
// single-precision 1.45 prints as 1.45. A NULL voltage prints as NULL, unlike 0.
std::vector<std::string> Rows(const std::string& path, int code)
{
    std::vector<std::string> all;
    auto add = [&](const std::string& sql) {
        for (auto& r : Query(path, sql))
            all.push_back(std::move(r));
    };
    add("SELECT 'D|'||dispositivo_protecao_codigo||'|'||ifnull(dispositivo_protecao_descricao,'')||'|'||"
        "ifnull(dispositivo_protecao_tensao,'NULL') FROM dispositivo_protecao" + Where(code) + " ORDER BY rowid");
    add("SELECT 'B|'||dispositivo_protecao_codigo||'|'||disjuntor_corrente_nominal||'|'||disjuntor_corrente_t5s||'|'||"
        "disjuntor_corrente_ruptura||'|'||round(disjuntor_alfa,3)||'|'||disjuntor_corrente_minima_atuacao||'|'||"
        "disjuntor_i2t_corrente_minima_atuacao||'|'||disjuntor_limiar_atuacao_magnetica||'|'||"
        "disjuntor_i2t_termico_limiar_magnetico||'|'||disjuntor_i2t_magnetico_limiar_magnetico||'|'||"
        "disjuntor_corrente_capacidade||'|'||disjuntor_i2t_corrente_capacidade||'|'||"
        "disjuntor_corrente_minima_atuacao_magnetica FROM disjuntor_corrente_nominal" + Where(code) +
        " ORDER BY rowid");
    add("SELECT 'P|'||dispositivo_protecao_codigo||'|'||disjuntor_corrente_nominal||'|'||disjuntor_corrente||'|'||"
        "disjuntor_i2t FROM disjuntor_pontos_curva" + Where(code) + " ORDER BY rowid");
    add("SELECT 'F|'||dispositivo_protecao_codigo||'|'||fusivel_corrente_nominal||'|'||fusivel_corrente_t5s||'|'||"
        "fusivel_corrente_ruptura||'|'||round(fusivel_alfa,3) FROM fusivel_corrente_nominal" + Where(code) +
        " ORDER BY rowid");
    return all;
}

}  // namespace

std::vector<std::string> DeviceRows(const std::string& path, int code)
{
    return Rows(path, code);
}

std::vector<std::string> AllRows(const std::string& path)
{
    return Rows(path, -1);
}

ProtdevFixture::ProtdevFixture(const std::string& rows)
{
    // The file is built before the context is installed and before the current directory changes.
    zeltest::MakeDatabase(LibraryPath(), LibrarySchema() + rows);
    context.messages = &messages;
    context.clock = &clock;
    context.appTitle = "Protdev";
    // The context is installed for the fixture's lifetime, and the temporary directory becomes
    // current so relative files such as ZEL.LOG land there.
    m_scoped = std::make_unique<ScopedAppContext>(context);
    m_cwd = std::make_unique<zeltest::ScopedCurrentDir>(dir.Path());
}

ProtdevFixture::~ProtdevFixture()
{
    // The directory is restored before the context, the reverse of setup.
    m_cwd.reset();
    m_scoped.reset();
}

// A missing ZEL.LOG reads as empty. The error_code overload keeps exists from throwing.
std::string ProtdevFixture::Log() const
{
    std::error_code ec;
    if (!std::filesystem::exists(dir.File("ZEL.LOG"), ec))
        return "";
    return zeltest::ReadFile(dir.File("ZEL.LOG"));
}

}  // namespace prottest
