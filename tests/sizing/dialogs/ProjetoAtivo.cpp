/*
 * Builds a sizing program's project for dialog tests and reads it back. The constructor copies the
 * shipped template into the test folder and opens it against a catalogue; ProjetoSemTela also puts
 * a fixed clock into the shared context. Texto, Numero and Calculados query the working database
 * through the data layer, while Q opens the file on its own. Put and Fundo work on a dialog
 * through its driver.
 */
#include "ProjetoAtivo.h"

#include "DaoRecordset.h"
#include "DaoRecordsetManual.h"
#include "EditColor.h"
#include "SqlValue.h"

#include <filesystem>

namespace dlgtest {

std::string Entregue(const std::string& nome)
{
    return std::string(ZEL_DATA_DIR) + "/" + nome;
}

ProjetoAtivo::ProjetoAtivo(const Programa& programa, const std::string& arquivo, const std::string& cat)
    : m_caminho(dir.File(arquivo))
{
    // copy_file with default options throws if the destination exists, so each arquivo name may be
    // used only once per folder.
    std::filesystem::copy_file(Entregue(programa.modelo), m_caminho);
    // An empty cat means the program's shipped catalogue is used.
    Abrir(cat.empty() ? Entregue(programa.catalogo) : cat, m_caminho);
    contexto.appTitle = programa.titulo;
}

ProjetoSemTela::ProjetoSemTela(const Programa& programa, const std::string& arquivo, const LocalTime& agora,
                               const std::string& cat)
    : ProjetoAtivo(programa, arquivo, cat), relogio(agora), host(contexto), m_escopo(contexto)
{
    // Set in the body, after relogio, host and m_escopo have been built in their declaration
    // order.
    contexto.clock = &relogio;
}

std::string ProjetoAtivo::Texto(const std::string& sql)
{
    CDaoRecordset rs(&projeto);
    rs.Open(dbOpenSnapshot, sql.c_str());
    // Texto returns "" when there is no row and "NULL" for a null value. Text comes back as it is,
    // and any other value is formatted with %g, so 2.50 gives "2.5" and 1000000 gives "1e+06".
    if (rs.IsEOF())
        return "";
    const COleVariant v = rs.GetFieldValue(rs.GetFieldName(0));
    if (v.IsNull())
        return "NULL";
    if (v.vt == VT_BSTR)
        return v.strVal;
    return FormatC("%g", v.AsDouble());
}

double ProjetoAtivo::Numero(const std::string& sql)
{
    CDaoRecordset rs(&projeto);
    rs.Open(dbOpenSnapshot, sql.c_str());
    // -999 stands for no row. A NULL in the first column is not told apart and goes through
    // AsDouble.
    return rs.IsEOF() ? -999 : rs.GetFieldValue(rs.GetFieldName(0)).AsDouble();
}

std::string ProjetoAtivo::Q(const std::string& sql)
{
    return zeltest::QueryText(m_caminho, sql);
}

std::string ProjetoAtivo::Calculados()
{
    CDaoRecordsetManual rs(&projeto, dbOpenSnapshot,
                           "SELECT circuito_sequencial,circuito_calculado FROM circuito ORDER BY circuito_sequencial");
    std::string out;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        short s = 0;
        BOOL calc = FALSE;
        rs.GetFieldShort("circuito_sequencial", s);
        rs.GetFieldBool("circuito_calculado", calc);
        // Pairs are joined by single spaces with no space at the start, for example "1:1 2:0".
        out += FormatC("%s%i:%i", out.empty() ? "" : " ", s, calc ? 1 : 0);
    }
    return out;
}

std::string ProjetoAtivo::Log() const
{
    const std::string path = dir.File("ZEL.LOG");
    // Returns "" when nothing was logged and the file does not exist.
    return std::filesystem::exists(path) ? zeltest::ReadFile(path) : std::string();
}

DialogDriver& Put(DialogDriver& d, int id, const std::string& text)
{
    d.Clear(id);
    // Typing is skipped for empty text, so Put(d, id, "") only clears the field.
    if (!text.empty())
        d.Type(id, text);
    return d;
}

COLORREF Fundo(DialogDriver& d, int id)
{
    // The field must be a CEditColor for Get to return its background colour.
    return d.Get<CEditColor>(id).GetBkColor();
}

}  // namespace dlgtest
