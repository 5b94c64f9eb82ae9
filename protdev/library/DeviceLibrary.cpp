/*
 * Reads and writes the protection-device tables through DAO: one row per device code in
 * dispositivo_protecao, with fuse ratings, breaker ratings and breaker curve points in child
 * tables keyed by that code, and the points also by rated current. Saves and deletes open a
 * CDaoTransaction, run their statements and commit only at the end, so a false return or a throw
 * leaves nothing committed. A new device gets its code from CodeForNewDevice, which prefers the
 * code an earlier failed attempt chose and otherwise asks NextDeviceCode. Descriptions go in as
 * bound parameters; numbers are formatted into the statement text.
 */
#include "DeviceLibrary.h"

#include "DaoDatabase.h"
#include "SqlValue.h"

#include <algorithm>
#include <array>

namespace protdev {

namespace devlib {

namespace {

// A code lives in a BYTE and 0 means no device, so 1 to 255 are the usable codes.
constexpr int kMaxCode = 255;

// Descriptions are bound, never spliced: an apostrophe in one is an ordinary character.
constexpr const char* kInsertBreaker =
    "INSERT INTO dispositivo_protecao(dispositivo_protecao_codigo, dispositivo_protecao_descricao, "
    "dispositivo_protecao_tensao) VALUES(%i,?,%i)";
constexpr const char* kUpdateBreaker =
    "UPDATE dispositivo_protecao SET dispositivo_protecao_descricao=?,dispositivo_protecao_tensao=%i "
    "WHERE dispositivo_protecao_codigo=%i";
constexpr const char* kInsertFuse =
    "INSERT INTO dispositivo_protecao(dispositivo_protecao_codigo, dispositivo_protecao_descricao) VALUES(%i,?)";
constexpr const char* kUpdateFuse =
    "UPDATE dispositivo_protecao SET dispositivo_protecao_descricao=? WHERE dispositivo_protecao_codigo=%i";
constexpr const char* kDeletePoints = "DELETE FROM disjuntor_pontos_curva WHERE dispositivo_protecao_codigo=%i";
constexpr const char* kDeleteBreakerRatings =
    "DELETE FROM disjuntor_corrente_nominal WHERE dispositivo_protecao_codigo=%i";
constexpr const char* kDeleteFuseRatings = "DELETE FROM fusivel_corrente_nominal WHERE dispositivo_protecao_codigo=%i";
constexpr const char* kDeleteDevice = "DELETE FROM dispositivo_protecao WHERE dispositivo_protecao_codigo=%i";
// The magnetic values are typed with one decimal and keep it (the threshold, the thermal I²t at the
// threshold, the capacity current and the minimum magnetic current too).
constexpr const char* kInsertBreakerRating =
    "INSERT INTO disjuntor_corrente_nominal(dispositivo_protecao_codigo, disjuntor_corrente_nominal, "
    "disjuntor_corrente_t5s, disjuntor_corrente_ruptura, disjuntor_alfa, disjuntor_corrente_minima_atuacao, "
    "disjuntor_i2t_corrente_minima_atuacao, disjuntor_limiar_atuacao_magnetica, "
    "disjuntor_i2t_termico_limiar_magnetico, disjuntor_i2t_magnetico_limiar_magnetico, "
    "disjuntor_corrente_capacidade, disjuntor_i2t_corrente_capacidade, "
    "disjuntor_corrente_minima_atuacao_magnetica) "
    "VALUES(%i,%i,%5.0f,%7.0f,%5.3f,%9.0f,%9.1f,%9.1f,%9.1f,%9.1f,%9.1f,%9.1f,%9.1f)";
// A point's current keeps one decimal and its I²t is rounded to a whole number, e.g. 1234.56 A is
// written as 1234.6.
constexpr const char* kInsertPoint =
    "INSERT INTO disjuntor_pontos_curva(dispositivo_protecao_codigo, disjuntor_corrente_nominal, "
    "disjuntor_corrente, disjuntor_i2t) VALUES(%i,%i,%8.1f,%9.0f)";
// The t=5s and rupture currents are written as whole numbers and alfa with three decimals, e.g.
// 0.12345 becomes 0.123; the widths only pad, they do not cut longer values.
constexpr const char* kInsertFuseRating =
    "INSERT INTO fusivel_corrente_nominal(dispositivo_protecao_codigo,fusivel_corrente_nominal,"
    "fusivel_corrente_t5s,fusivel_corrente_ruptura,fusivel_alfa) VALUES(%i,%i,%5.0f,%7.0f,%5.3f)";

// Code widens the byte to int for %i, and D widens a float to double for the %f conversions.
int Code(BYTE codigo) { return static_cast<int>(codigo); }
double D(float f) { return static_cast<double>(f); }

// Rows a device's code may still carry from an editor that did not delete them with the device.
void DeleteChildRows(CDaoDatabase& db, BYTE codigo)
{
    // All three child tables are cleared whatever kind of device is being written, since leftover
    // rows may belong to either kind.
    db.Execute(FormatC(kDeletePoints, Code(codigo)), dbFailOnError);
    db.Execute(FormatC(kDeleteBreakerRatings, Code(codigo)), dbFailOnError);
    db.Execute(FormatC(kDeleteFuseRatings, Code(codigo)), dbFailOnError);
}

bool CodeIsFree(CDaoDatabase& db, BYTE codigo)
{
    // A code counts as free when no device row has it; child rows left behind do not count, which
    // is why DeleteChildRows runs before each insert.
    CDaoRecordsetManual rs(&db, dbOpenSnapshot, FormatC(kSelectDevice, Code(codigo)).c_str());
    return rs.IsEOF();
}

// A new device keeps the code an earlier, failed attempt of the same dialog chose, while it is still free.
std::optional<BYTE> CodeForNewDevice(CDaoDatabase& db, BYTE chosenBefore)
{
    // 0 means no earlier attempt. Example: a first save picks 12 and is rolled back; the dialog
    // still holds 12, and the retry takes 12 again while it is free, without asking
    // NextDeviceCode.
    if (chosenBefore != 0 && CodeIsFree(db, chosenBefore))
        return chosenBefore;
    return NextDeviceCode(db);
}

template <class T, class Key>
std::vector<const T*> SortedBy(const std::vector<T>& items, Key key)
{
    // Sorts pointers, so the caller's vector keeps its list order; the pointers hold only while
    // items is unchanged, and stable_sort keeps equal keys, such as two points with one current,
    // in list order.
    std::vector<const T*> sorted;
    sorted.reserve(items.size());
    for (const T& item : items)
        sorted.push_back(&item);
    std::stable_sort(sorted.begin(), sorted.end(), [&](const T* a, const T* b) { return key(*a) < key(*b); });
    return sorted;
}

}  // namespace

std::optional<BYTE> NextDeviceCode(CDaoDatabase& db)
{
    long maximum = 0;
    {
        // The block closes this recordset before the scan below opens a second one.
        CDaoRecordsetManual rs(&db, dbOpenSnapshot, kSelectMaxCode);
        if (!rs.IsEOF())
            rs.GetFieldLong("codigo", maximum);  // Null (no device) reads as 0
    }
    // Example: a highest code of 40 gives 41; an empty table reads as 0 and gives 1.
    if (maximum < kMaxCode)
        return static_cast<BYTE>(maximum + 1);
    // 255 is taken: look for a code freed by a deletion.
    std::array<bool, kMaxCode + 1> used{};
    CDaoRecordsetManual rs(&db, dbOpenSnapshot, "SELECT dispositivo_protecao_codigo FROM dispositivo_protecao");
    for (; !rs.IsEOF(); rs.MoveNext()) {
        BYTE c = 0;
        rs.GetFieldByte("dispositivo_protecao_codigo", c);
        // c is a byte, so the 256 slots of used cover every value it can hold, 0 included.
        used[c] = true;
    }
    // The scan starts at 1 because 0 is not a code; e.g. with every code but 7 taken, the result
    // is 7.
    for (int c = 1; c <= kMaxCode; ++c)
        if (!used[static_cast<size_t>(c)])
            return static_cast<BYTE>(c);
    return std::nullopt;
}

bool LoadDevice(CDaoDatabase& db, BYTE codigo, std::string& descricao, short& tensao)
{
    CDaoRecordsetManual rs(&db, dbOpenSnapshot, FormatC(kSelectDevice, Code(codigo)).c_str());
    // A missing row returns before any field is read, leaving descricao and tensao as the caller
    // passed them.
    if (rs.IsEOF())
        return false;
    rs.GetFieldShort("dispositivo_protecao_tensao", tensao);
    rs.GetFieldString("dispositivo_protecao_descricao", descricao);
    return true;
}

void LoadBreakerRatings(CDaoDatabase& db, BYTE codigo, std::vector<CDisjuntor_corrente>& out)
{
    CDaoRecordsetManual rs(&db, dbOpenSnapshot, FormatC(kSelectBreakerRatings, Code(codigo)).c_str());
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CDisjuntor_corrente c;
        rs.GetFieldShort("disjuntor_corrente_nominal", c.m_nCorrenteNominal);
        rs.GetFieldFloat("disjuntor_corrente_ruptura", c.m_fCorrenteRuptura);
        rs.GetFieldFloat("disjuntor_corrente_t5s", c.m_fCorrenteT5s);
        rs.GetFieldFloat("disjuntor_alfa", c.m_fAlfa);
        rs.GetFieldFloat("disjuntor_corrente_minima_atuacao", c.m_fCorrenteMinimaAtuacao);
        rs.GetFieldFloat("disjuntor_i2t_corrente_minima_atuacao", c.m_fI2tCorrenteMinimaAtuacao);
        rs.GetFieldFloat("disjuntor_limiar_atuacao_magnetica", c.m_fLimiarAtuacaoMagnetica);
        rs.GetFieldFloat("disjuntor_i2t_termico_limiar_magnetico", c.m_fI2tTermicoLimiarMagnetico);
        rs.GetFieldFloat("disjuntor_i2t_magnetico_limiar_magnetico", c.m_fI2tMagneticoLimiarMagnetico);
        rs.GetFieldFloat("disjuntor_corrente_capacidade", c.m_fCorrenteCapacidade);
        rs.GetFieldFloat("disjuntor_i2t_corrente_capacidade", c.m_fI2tCorrenteCapacidade);
        rs.GetFieldFloat("disjuntor_corrente_minima_atuacao_magnetica", c.m_fCorrenteMinimaAtuacaoMagnetica);
        // The record joins the list before its points are read, so a failure there keeps it.
        out.push_back(std::move(c));
        // The points of each rating come from a second query by code and rated current, and go
        // into the record already in out.
        CDaoRecordsetManual points(
            &db, dbOpenSnapshot,
            FormatC(kSelectCurvePoints, Code(codigo), static_cast<int>(out.back().m_nCorrenteNominal)).c_str());
        for (; !points.IsEOF(); points.MoveNext()) {
            CDisjuntor_pontos_curva p;
            points.GetFieldFloat("disjuntor_corrente", p.m_fCorrente);
            points.GetFieldFloat("disjuntor_i2t", p.m_fI2t);
            out.back().m_pontos.push_back(p);
        }
    }
}

void LoadFuseRatings(CDaoDatabase& db, BYTE codigo, std::vector<CFusivel_corrente>& out)
{
    CDaoRecordsetManual rs(&db, dbOpenSnapshot, FormatC(kSelectFuseRatings, Code(codigo)).c_str());
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CFusivel_corrente c;
        rs.GetFieldShort("fusivel_corrente_nominal", c.m_nCorrenteNominal);
        rs.GetFieldFloat("fusivel_corrente_ruptura", c.m_fCorrenteRuptura);
        rs.GetFieldFloat("fusivel_corrente_t5s", c.m_fCorrenteT5s);
        rs.GetFieldFloat("fusivel_alfa", c.m_fAlfa);
        out.push_back(c);
    }
}

bool SaveBreaker(CDaoDatabase& db, bool novo, BYTE& codigo, const std::string& descricao, short tensao,
                 const std::vector<CDisjuntor_corrente>& correntes)
{
    CDaoTransaction transaction(db);
    // An existing device is written under codigo as passed.
    BYTE code = codigo;
    if (novo) {
        const std::optional<BYTE> next = CodeForNewDevice(db, codigo);
        if (!next)
            return false;
        code = *next;
        // Written back before any statement here can throw, so the caller keeps the chosen code
        // after a failure.
        codigo = code;  // a retry after a failure keeps it
        // Leftover rows with this code would otherwise be loaded back as this new device's ratings
        // or points.
        DeleteChildRows(db, code);
        db.Execute(FormatC(kInsertBreaker, Code(code), static_cast<int>(tensao)), {descricao}, dbFailOnError);
    } else {
        // Replaces instead of merging: the description and voltage are updated, all the device's
        // points and ratings deleted, and the whole vectors inserted below.
        db.Execute(FormatC(kUpdateBreaker, static_cast<int>(tensao), Code(code)), {descricao}, dbFailOnError);
        db.Execute(FormatC(kDeletePoints, Code(code)), dbFailOnError);
        db.Execute(FormatC(kDeleteBreakerRatings, Code(code)), dbFailOnError);
    }
    // Example: ratings listed as 63, 16, 32 are inserted as 16, 32, 63, each followed at once by
    // its own points ordered by current.
    for (const CDisjuntor_corrente* c :
         SortedBy(correntes, [](const CDisjuntor_corrente& r) { return r.m_nCorrenteNominal; })) {
        db.Execute(FormatC(kInsertBreakerRating, Code(code), static_cast<int>(c->m_nCorrenteNominal),
                           D(c->m_fCorrenteT5s), D(c->m_fCorrenteRuptura), D(c->m_fAlfa),
                           D(c->m_fCorrenteMinimaAtuacao), D(c->m_fI2tCorrenteMinimaAtuacao),
                           D(c->m_fLimiarAtuacaoMagnetica), D(c->m_fI2tTermicoLimiarMagnetico),
                           D(c->m_fI2tMagneticoLimiarMagnetico), D(c->m_fCorrenteCapacidade),
                           D(c->m_fI2tCorrenteCapacidade), D(c->m_fCorrenteMinimaAtuacaoMagnetica)),
                   dbFailOnError);
        for (const CDisjuntor_pontos_curva* p :
             SortedBy(c->m_pontos, [](const CDisjuntor_pontos_curva& r) { return r.m_fCorrente; }))
            db.Execute(FormatC(kInsertPoint, Code(code), static_cast<int>(c->m_nCorrenteNominal), D(p->m_fCorrente),
                               D(p->m_fI2t)),
                       dbFailOnError);
    }
    // Only here do the writes become permanent; the early return above and any exception from
    // dbFailOnError skip it.
    transaction.Commit();
    return true;
}

bool SaveFuse(CDaoDatabase& db, bool novo, BYTE& codigo, const std::string& descricao,
              const std::vector<CFusivel_corrente>& correntes)
{
    CDaoTransaction transaction(db);
    BYTE code = codigo;
    if (novo) {
        const std::optional<BYTE> next = CodeForNewDevice(db, codigo);
        if (!next)
            return false;
        code = *next;
        codigo = code;  // a retry after a failure keeps it
        DeleteChildRows(db, code);
        db.Execute(FormatC(kInsertFuse, Code(code)), {descricao}, dbFailOnError);
    } else {
        // An existing fuse keeps its code; only its description and its fuse ratings are replaced.
        db.Execute(FormatC(kUpdateFuse, Code(code)), {descricao}, dbFailOnError);
        db.Execute(FormatC(kDeleteFuseRatings, Code(code)), dbFailOnError);
    }
    for (const CFusivel_corrente* c :
         SortedBy(correntes, [](const CFusivel_corrente& r) { return r.m_nCorrenteNominal; }))
        db.Execute(FormatC(kInsertFuseRating, Code(code), static_cast<int>(c->m_nCorrenteNominal),
                           D(c->m_fCorrenteT5s), D(c->m_fCorrenteRuptura), D(c->m_fAlfa)),
                   dbFailOnError);
    transaction.Commit();
    return true;
}

void DeleteDevice(CDaoDatabase& db, BYTE codigo)
{
    CDaoTransaction transaction(db);
    // Child rows go first, then the device row, all committed together.
    DeleteChildRows(db, codigo);
    db.Execute(FormatC(kDeleteDevice, Code(codigo)), dbFailOnError);
    transaction.Commit();
}

}  // namespace devlib

}  // namespace protdev
