/*
 * Edits the motor lines of the selected circuit in a flex grid whose text cells are the only
 * working copy. OnInitDialog loads the circuit's motor rows into the grid. Incluir and Editar fill
 * rows from the motor-line dialog through Incluir_linha and Preencher_linha, and OnOK parses the
 * cells back and rewrites the rows in one transaction. m_nLinhas counts the data rows below header
 * row 0 and bounds every row access, and AtualizarBotoes follows each change to it.
 */
#include "CargaMotor.h"

#include "AppContext.h"
#include "CFormat.h"
#include "CircuitoSelecionado.h"
#include "DaoRecordsetManual.h"
#include "DialogosComuns.h"
#include "DialogosIds.h"
#include "ErrorReporter.h"
#include "InvalidarCalculoPais.h"
#include "MotoresInclusao.h"

#include <algorithm>

namespace lvsize {

using namespace lvdlg;
using zel::ui::ParseDoubleC;
using zel::ui::ParseLongC;

namespace {

// The grid starts with 2 rows and 8 columns, one of them fixed. Row 0 holds the headings and row 1
// is reused by the first line, so only later lines need AddItem.
const DialogTemplate kCargaMotor = {IDD_CARGA_MOTOR, "Motores", {
    FlexGrid(IDC_GRADE, 0, 0).Grid(2, 8, 1, 0).Width(720).Height(260).Span(1, 4),
    PushButton(IDC_EDITAR, "E&ditar", 0, 1).Style(tmpl::Expand),
    PushButton(IDC_INCLUIR, "&Incluir", 1, 1).Style(tmpl::Expand),
    PushButton(IDC_EXCLUIR, "E&xcluir", 2, 1).Style(tmpl::Expand),
    OkButton(), CancelButton()}};

}  // namespace

BEGIN_MESSAGE_MAP(CCarga_motor, CDialog)
    ON_BN_CLICKED(IDC_EDITAR, OnEditar)
    ON_BN_CLICKED(IDC_INCLUIR, OnIncluir)
    ON_BN_CLICKED(IDC_EXCLUIR, OnExcluir)
END_MESSAGE_MAP()

CCarga_motor::CCarga_motor(CWnd* pParent) : CDialog(kCargaMotor, pParent) {}

void CCarga_motor::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EDITAR, m_editar);
    DDX_Control(pDX, IDC_EXCLUIR, m_excluir);
    DDX_Control(pDX, IDC_INCLUIR, m_incluir);
    DDX_Control(pDX, IDC_GRADE, m_grade);
}

int CCarga_motor::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Read once here; OnOK rewrites the rows of this circuit.
    m_nCircuito = GetCircuitoSelecionado();
    static const char* const cabecalhos[] = {"Quantidade", "Corrente nominal (A)", "Fator de potência",
                                             "Potência do motor", "Partida ?"};
    static const long larguras[] = {1440, 2160, 1440, 2160, 1440};
    // One refresh of the window for the whole list, however long: not one per cell.
    m_grade.SetRedraw(FALSE);
    m_grade.SetRow(0);
    // Only the first five columns get headings and widths. Columns 5 and 6 still receive the
    // starting current and power factor from Preencher_linha, and OnEditar and OnOK read them
    // back.
    for (long c = 0; c < 5; ++c) {
        m_grade.SetCol(c);
        m_grade.SetText(cabecalhos[c]);
        m_grade.SetColWidth(c, larguras[c]);
    }
    m_nLinhas = 0;
    try {
        CDaoRecordsetManual rs(&Projeto(), dbOpenSnapshot,
                               FormatC("SELECT * FROM motor WHERE circuito_sequencial=%i", m_nCircuito).c_str());
        // Loading stops at kMaxLinhas lines, the same cap that disables Incluir.
        for (; !rs.IsEOF() && m_nLinhas < kMaxLinhas; rs.MoveNext()) {
            short quantidade = 0;
            float correnteRegime = 0, fpRegime = 0, potencia = 0, correntePartida = 0, fpPartida = 0;
            rs.GetFieldShort("motor_qtde_motores", quantidade);
            rs.GetFieldFloat("motor_corrente_regime", correnteRegime);
            rs.GetFieldFloat("motor_fator_potencia_regime", fpRegime);
            rs.GetFieldFloat("motor_potencia", potencia);
            rs.GetFieldFloat("motor_corrente_partida", correntePartida);
            rs.GetFieldFloat("motor_fator_potencia_partida", fpPartida);
            Incluir_linha(quantidade, correnteRegime, fpRegime, potencia, correntePartida, fpPartida);
        }
    } catch (CDaoException& e) {
        ReportError("CCarga_motor::OnInitDialog", &e);
    }
    // Selects the first data row so Editar and Excluir act on it. With no lines, row 1 exists but
    // lies beyond m_nLinhas, and both handlers reject it.
    m_grade.SetRow(1);
    m_grade.SetRedraw(TRUE);
    AtualizarBotoes();
    return TRUE;
}

void CCarga_motor::AtualizarBotoes()
{
    m_editar.EnableWindow(m_nLinhas > 0);
    m_excluir.EnableWindow(m_nLinhas > 0);
    m_incluir.EnableWindow(m_nLinhas < kMaxLinhas);
}

void CCarga_motor::Preencher_linha(int quantidade, float correnteRegime, float fatorPotenciaRegime, float potencia,
                                   float correntePartida, float fatorPotenciaPartida)
{
    // The cells are the stored form, and OnOK parses them back, so values keep only the shown
    // precision. For example, a regime current of 12.34 shows as "  12.3" and is saved as 12.3,
    // and a power factor of 0.857 as 0.86. Column 4 reads SIM only when the starting current is
    // above 0.
    const std::string celulas[] = {FormatC("%2i", quantidade),
                                   FormatC("%6.1f", static_cast<double>(correnteRegime)),
                                   FormatC("%4.2f", static_cast<double>(fatorPotenciaRegime)),
                                   FormatC("%5.1f", static_cast<double>(potencia)),
                                   correntePartida > 0 ? "SIM" : "NAO",
                                   FormatC("%6.1f", static_cast<double>(correntePartida)),
                                   FormatC("%4.2f", static_cast<double>(fatorPotenciaPartida))};
    for (long c = 0; c < 7; ++c) {
        m_grade.SetCol(c);
        m_grade.SetText(celulas[c]);
    }
}

void CCarga_motor::Incluir_linha(int quantidade, float correnteRegime, float fatorPotenciaRegime, float potencia,
                                 float correntePartida, float fatorPotenciaPartida)
{
    // The count goes up first because the new line's row number is the new count: the third line
    // goes to row 3, appended by AddItem at index 3.
    ++m_nLinhas;
    if (m_nLinhas > 1)
        m_grade.AddItem(FormatC("%i", quantidade), m_nLinhas);
    m_grade.SetRow(m_nLinhas);
    Preencher_linha(quantidade, correnteRegime, fatorPotenciaRegime, potencia, correntePartida, fatorPotenciaPartida);
}

void CCarga_motor::OnEditar()
{
    // Acts on the grid's current row; the header row 0 or a row past the data is ignored.
    const long linha = m_grade.GetRow();
    if (linha < 1 || linha > m_nLinhas)
        return;
    CMotores_inclusao dlg(this);
    dlg.m_nQuantidade = static_cast<int>(ParseLongC(m_grade.GetTextMatrix(linha, 0)));
    dlg.m_fCorrenteRegime = static_cast<float>(ParseDoubleC(m_grade.GetTextMatrix(linha, 1)));
    dlg.m_fFatorPotenciaRegime = static_cast<float>(ParseDoubleC(m_grade.GetTextMatrix(linha, 2)));
    dlg.m_fPotencia = static_cast<float>(ParseDoubleC(m_grade.GetTextMatrix(linha, 3)));
    dlg.m_fCorrentePartida = static_cast<float>(ParseDoubleC(m_grade.GetTextMatrix(linha, 5)));
    dlg.m_fFatorPotenciaPartida = static_cast<float>(ParseDoubleC(m_grade.GetTextMatrix(linha, 6)));
    // The starting check box is derived because the grid keeps only the starting current: 0 means
    // the motor is not considered at start.
    dlg.m_bConsideraPartida = dlg.m_fCorrentePartida > 0;
    if (dlg.DoModal() != IDOK)
        return;
    m_grade.SetRedraw(FALSE);
    m_grade.SetRow(linha);
    Preencher_linha(dlg.m_nQuantidade, dlg.m_fCorrenteRegime, dlg.m_fFatorPotenciaRegime, dlg.m_fPotencia,
                    dlg.m_fCorrentePartida, dlg.m_fFatorPotenciaPartida);
    m_grade.SetRedraw(TRUE);
}

void CCarga_motor::OnIncluir()
{
    if (m_nLinhas >= kMaxLinhas)
        return;
    CMotores_inclusao dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    m_grade.SetRedraw(FALSE);
    Incluir_linha(dlg.m_nQuantidade, dlg.m_fCorrenteRegime, dlg.m_fFatorPotenciaRegime, dlg.m_fPotencia,
                  dlg.m_fCorrentePartida, dlg.m_fFatorPotenciaPartida);
    m_grade.SetRedraw(TRUE);
    AtualizarBotoes();
}

void CCarga_motor::OnExcluir()
{
    const long linha = m_grade.GetRow();
    if (m_nLinhas < 1 || linha < 1 || linha > m_nLinhas)
        return;
    // Deleting the last line leaves the grid untouched. OnOK with zero lines skips the starting
    // check, deletes the circuit's rows and ends the dialog on success.
    --m_nLinhas;
    if (m_nLinhas < 1) {
        OnOK();
        if (!IsEnded())  // the write failed: the line is still there
            m_nLinhas = 1;
        return;
    }
    m_grade.RemoveItem(linha);
    // Keeps a valid selection: deleting row 3 of 3 leaves 2 lines and selects row 2, while
    // deleting row 1 of 3 selects the new row 1.
    m_grade.SetRow(std::min<long>(linha, m_nLinhas));
    AtualizarBotoes();
}

void CCarga_motor::OnOK()
{
    if (m_nLinhas >= 1) {
        bool algumNaPartida = false;
        // Stops at the first line whose starting current is above 0. At least one such line is
        // required before anything is written.
        for (long linha = 1; linha <= m_nLinhas && !algumNaPartida; ++linha)
            algumNaPartida = ParseDoubleC(m_grade.GetTextMatrix(linha, 5)) > 0;
        if (!algumNaPartida) {
            AfxMessageBox("Pelo menos um motor deve ser considerado na partida.", MB_ICONERROR);
            return;
        }
    }
    try {
        CDaoDatabase& db = Projeto();
        CDaoTransaction transacao(db);
        // The ancestors are marked not calculated inside the same transaction as the rewrite.
        InvalidarCalculoPais(db, m_nCircuito);
        // All of the circuit's rows are deleted and the grid is reinserted, so motor_sequencial is
        // simply the grid row, 1 to m_nLinhas, and removed lines vanish.
        db.Execute(FormatC("DELETE FROM motor WHERE circuito_sequencial=%i", m_nCircuito), dbFailOnError);
        for (long linha = 1; linha <= m_nLinhas; ++linha) {
            auto numero = [&](long col) { return ParseDoubleC(m_grade.GetTextMatrix(linha, col)); };
            db.Execute(FormatC("INSERT INTO motor(circuito_sequencial,motor_sequencial,motor_qtde_motores,"
                               "motor_corrente_regime,motor_fator_potencia_regime,motor_potencia,"
                               "motor_corrente_partida,motor_fator_potencia_partida) "
                               "VALUES (%i,%i,%i,%6.1f,%4.2f,%6.1f,%6.1f,%4.2f)",
                               m_nCircuito, static_cast<int>(linha),
                               static_cast<int>(ParseLongC(m_grade.GetTextMatrix(linha, 0))), numero(1), numero(2),
                               numero(3), numero(5), numero(6)),
                       dbFailOnError);
        }
        // Every circuit of the project, not only this one: the motor statement always did so.
        db.Execute("UPDATE circuito SET circuito_calculado=0", dbFailOnError);
        // Reached only when every statement succeeded. A DAO failure goes to the catch, which
        // reports it and returns with the dialog still open.
        transacao.Commit();
    } catch (CDaoException& e) {
        ReportError("CCarga_motor::OnOK", &e);
        return;
    }
    EndDialog(IDOK);
}

}  // namespace lvsize
