// Non-motor and direct-current load dialogs: the current dialog (152), the load lists (150, 167) and the
// line dialogs (153, 166).
#include "CargasFixture.h"

#include "Carga.h"
#include "CargaCorrente.h"
#include "CargaInclusao.h"
#include "CircuitoSelecionado.h"
#include "CorrenteContinua.h"
#include "CorrenteContinuaInclusao.h"
#include "DialogosComuns.h"
#include "DialogosIds.h"
#include "SqlValue.h"

#include <chrono>

using namespace lvsize;

using namespace cargastest;
using namespace lvdlg;

namespace {

// Reads the number held by the edit control with the given id. Expected values below have one
// decimal: a computed 4.18 A reads back as 4.2.
float Valor(DialogDriver& d, int id)
{
    return d.Get<CEditColor>(id).GetValue();
}

// Fixture for the current dialog: a small circuit tree in the database, load rows for circuit 3
// added per test, and circuit 3 selected for every dialog a test opens.
class CargaCorrente : public CargasUi {
protected:
    CargaCorrente()
    {
        // 1 > 2 > 3 (the circuit), and 4 a sibling of 3.
        Inserir({.sequencial = 1, .codigo = "QGBT"});
        Inserir({.sequencial = 2, .pai = 1, .codigo = "QD1"});
        // Circuit 3 starts with a stored current of 12.3 A and a power factor of 0.85, which the
        // dialog shows while it has no loads.
        Inserir({.sequencial = 3, .pai = 2, .codigo = "ILUM", .corrente = 12.3, .fatorPotencia = 0.85});
        Inserir({.sequencial = 4, .pai = 2, .codigo = "TUG"});
    }
    // Adds a load row to circuit 3 in the carga table's column order: circuit, sequence seq,
    // demand factor fd, n equal loads, p watts each and power factor fp.
    void Carga(int seq, double fd, int n, double p, double fp)
    {
        Sql(FormatC("INSERT INTO carga VALUES(3,%i,%f,%i,%f,%f)", seq, fd, n, p, fp));
    }
    std::string Cargas()
    {
        // Renders circuit 3's loads, ordered by sequence, as "seq/nxP/fp/fd" joined by spaces. For
        // example, "1/4x1000/0.8/1" is one line of 4 loads of 1000 W with fp 0.8 and fd 1.
        return Q("SELECT group_concat(carga_sequencial||'/'||carga_numero_cargas_iguais||'x'||carga_potencia_ativa||"
                 "'/'||carga_fator_potencia||'/'||carga_fator_demanda, ' ') FROM (SELECT * FROM carga "
                 "WHERE circuito_sequencial=3 ORDER BY carga_sequencial)");
    }
    // Keeps circuit 3 selected for the whole test, so every dialog below reads and writes that
    // circuit's rows.
    ScopedCircuitoSelecionado selecionado{3};
};

TEST_F(CargaCorrente, WithoutLoadsOpensOnTheStoredValuesAndAcceptsZeroInBoth)
{
    CCarga_corrente dlg;
    // host.Run drives the dialog through the lambda and returns the code the dialog ended with.
    const int r = host.Run(dlg, [](DialogDriver& d) {
        EXPECT_FLOAT_EQ(Valor(d, IDC_CORRENTE), 12.3f);
        EXPECT_FLOAT_EQ(Valor(d, IDC_FATOR_POTENCIA), 0.85f);
        EXPECT_TRUE(d.Enabled(IDC_CORRENTE));
        EXPECT_TRUE(d.Enabled(IDC_FATOR_POTENCIA));
        EXPECT_TRUE(d.Enabled(IDOK));
        // With no load rows both fields are typed by hand, and a pair of zeros is valid and stored
        // on OK.
        Put(d, IDC_CORRENTE, "0");
        Put(d, IDC_FATOR_POTENCIA, "0");
        EXPECT_TRUE(d.Enabled(IDOK));
        EXPECT_EQ(Fundo(d, IDC_CORRENTE), kBranco);
        EXPECT_EQ(Fundo(d, IDC_FATOR_POTENCIA), kBranco);
        d.Click(IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(Q("SELECT circuito_corrente_regime||'/'||circuito_fator_potencia_regime FROM circuito WHERE "
                "circuito_sequencial=3"),
              "0/0");
    // The circuit and its ancestors are not calculated any more; the sibling is untouched.
    EXPECT_EQ(Calculados(), "1:0 2:0 3:0 4:1");
}

TEST_F(CargaCorrente, CurrentAndPowerFactorValidity)
{
    // One case: the two typed texts, and whether each field and the OK button should end up valid.
    struct Caso {
        const char* corrente;
        const char* fp;
        bool correnteOk, fpOk, ok;
    };
    // The rule the cases show: both zero is accepted. A nonzero current needs a power factor above
    // 0 and at most 1. A zero current with a nonzero factor is refused.
    const Caso casos[] = {
        {"0", "0", true, true, true},      {"10", "0", true, false, false}, {"10", "1.5", true, false, false},
        {"0", "0.8", false, true, false},  {"10", "0.8", true, true, true}, {"10", "1", true, true, true},
        {"9999.9", "0.01", true, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.corrente) + " A, fp " + c.fp);
        CCarga_corrente dlg;
        host.Run(dlg, [&](DialogDriver& d) {
            Put(d, IDC_CORRENTE, c.corrente);
            Put(d, IDC_FATOR_POTENCIA, c.fp);
            EXPECT_EQ(Fundo(d, IDC_CORRENTE), c.correnteOk ? kBranco : kInvalido);
            EXPECT_EQ(Fundo(d, IDC_FATOR_POTENCIA), c.fpOk ? kBranco : kInvalido);
            EXPECT_EQ(d.Enabled(IDOK), c.ok);
            // Escape closes each dialog without writing, so every case starts again from the
            // stored values.
            d.Escape();
        });
    }
}

TEST_F(CargaCorrente, WithLoadsTheCurrentIsRecomputedFromTheRowsAndThePresentVoltage)
{
    // P = 2 x 1000 x 1.0 + 1 x 500 x 0.5 = 2250 W; S = 2000/0.8 + 250/1 = 2750 VA; fp = 0.818.
    Carga(1, 1.0, 2, 1000, 0.8);
    Carga(2, 0.5, 1, 500, 1.0);
    // Each case sets the circuit's system and both voltages, and only the voltage that the system
    // uses should affect the result.
    struct Caso {
        int sistema, vff;
        double vfn;
        float corrente;
    };
    // Three-phase on the phase-phase voltage: 2750 / (sqrt(3) x 380) = 4.18 A. Single-phase on the
    // phase-neutral voltage truncated to 220: 2750 / 220 = 12.5 A.
    const Caso casos[] = {{3, 380, 220.0, 4.2f}, {1, 0, 220.7, 12.5f}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sistema);
        Sql(FormatC("UPDATE circuito SET sistema_codigo=%i,circuito_tensao_fase_fase=%i,circuito_tensao_fase_neutro=%f "
                    "WHERE circuito_sequencial=3",
                    c.sistema, c.vff, c.vfn));
        // With loads present, the dialog computes the current as it opens and locks both fields.
        // It shows the power factor 2250 / 2750 = 0.818 as "0.82".
        CCarga_corrente dlg;
        host.Run(dlg, [&](DialogDriver& d) {
            EXPECT_NEAR(Valor(d, IDC_CORRENTE), c.corrente, 0.001f);
            EXPECT_EQ(d.Text(IDC_FATOR_POTENCIA), "0.82");
            EXPECT_FALSE(d.Enabled(IDC_CORRENTE));
            EXPECT_FALSE(d.Enabled(IDC_FATOR_POTENCIA));
            EXPECT_TRUE(d.Enabled(IDOK));
            d.Escape();
        });
        float i = 0, fp = 0;
        // Called on the closed dialog, Calcular_corrente returns the unrounded power factor P / S
        // in fp.
        dlg.Calcular_corrente(i, fp);
        EXPECT_NEAR(fp, 2250.0f / 2750.0f, 1e-6f);
    }
}

TEST_F(CargaCorrente, AVoltageOfZeroGivesACurrentOfZeroThatOkRefuses)
{
    Carga(1, 1.0, 1, 1000, 1.0);
    // With loads the power factor is nonzero, so the zero current this voltage gives falls under
    // the rule above and OK stays disabled.
    Sql("UPDATE circuito SET sistema_codigo=1,circuito_tensao_fase_neutro=0 WHERE circuito_sequencial=3");
    CCarga_corrente dlg;
    host.Run(dlg, [](DialogDriver& d) {
        EXPECT_EQ(Valor(d, IDC_CORRENTE), 0.0f);
        EXPECT_FALSE(d.Enabled(IDOK));
        d.Escape();
    });
}

TEST_F(CargaCorrente, LinesAddedAndEditedInTheListAreStoredInOrderOnOk)
{
    Carga(1, 1.0, 2, 1000, 0.8);
    // The list: edit the first line to 4 loads, then add a line of 3 x 250 W, fp 0.9, fd 0.5.
    host.OnDialog(IDD_CARGA, [this](DialogDriver& d) {
        // This handler runs when the list dialog opens from the calculate button below. Row 0 is
        // the header and row 1 the stored line.
        auto& grade = d.Get<CMSFlexGrid>(IDC_GRADE);
        EXPECT_EQ(grade.GetTextMatrix(0, 4), "Demanda total (VA)");
        EXPECT_EQ(grade.GetTextMatrix(1, 0), "   2");
        EXPECT_EQ(grade.GetTextMatrix(1, 1), "   1000.0");
        // A line's total demand is n x P x fd / fp, here 2 x 1000 x 1.0 / 0.8 = 2500 VA.
        EXPECT_EQ(grade.GetTextMatrix(1, 4), "   2500.0");
        EXPECT_EQ(grade.GetColWidth(1), 2160);
        // Registered before Editar is clicked, this handler answers the inclusion dialog that
        // Editar opens, prefilled from the selected line.
        host.OnDialog(IDD_CARGA_INCLUSAO, [](DialogDriver& e) {
            EXPECT_EQ(Valor(e, IDC_QUANTIDADE_CARGAS), 2.0f);
            EXPECT_EQ(Valor(e, IDC_FATOR_POTENCIA), 0.8f);
            Put(e, IDC_QUANTIDADE_CARGAS, "4");
            e.Click(IDOK);
        });
        d.ClickCell(IDC_GRADE, 1, 2).Click(IDC_EDITAR);
        EXPECT_EQ(grade.GetTextMatrix(1, 0), "   4");
        host.OnDialog(IDD_CARGA_INCLUSAO, [](DialogDriver& e) {
            // A blank new line starts invalid, so OK stays disabled until every field is filled.
            EXPECT_FALSE(e.Enabled(IDOK));
            Put(e, IDC_QUANTIDADE_CARGAS, "3");
            Put(e, IDC_POTENCIA_ATIVA, "250");
            Put(e, IDC_FATOR_POTENCIA, "0.9");
            Put(e, IDC_FATOR_DEMANDA, "0.5");
            // 3 x 250 x 0.5 / 0.9 = 416.67 VA, computed as the fields are typed.
            EXPECT_NEAR(Valor(e, IDC_DEMANDA_TOTAL), 416.7f, 0.01f);
            e.Click(IDOK);
        });
        d.Click(IDC_INCLUIR);
        // The header row plus the two lines.
        EXPECT_EQ(grade.GetRows(), 3);
        EXPECT_EQ(grade.GetTextMatrix(2, 4), "    416.7");
        d.Click(IDOK);
    });
    CCarga_corrente dlg;
    const int r = host.Run(dlg, [](DialogDriver& d) {
        // Opens the list dialog handled above. When that list closes with OK, the current is
        // recomputed from the edited lines and the fields lock again.
        d.Click(IDC_CALCULAR_CORRENTE);
        // P = 4000 + 375 = 4375; S = 5000 + 416.67; I = 5416.67 / (sqrt(3) x 380) = 8.23 A.
        EXPECT_NEAR(Valor(d, IDC_CORRENTE), 8.2f, 0.001f);
        EXPECT_FALSE(d.Enabled(IDC_CORRENTE));
        d.Click(IDOK);
    });
    EXPECT_EQ(r, IDOK);
    // The edited line keeps sequence 1 and the added line is numbered 2 after it.
    EXPECT_EQ(Cargas(), "1/4x1000/0.8/1 2/3x250/0.9/0.5");
    // The 8.23 A is stored rounded to one decimal.
    EXPECT_EQ(Q("SELECT circuito_corrente_regime FROM circuito WHERE circuito_sequencial=3"), "8.2");
}

TEST_F(CargaCorrente, DeletingTheOnlyLineClosesTheListAndOkThenDeletesTheRows)
{
    Carga(1, 1.0, 2, 1000, 0.8);
    // Deleting the only line ends the list at once with IDOK, and the current dialog then falls
    // back to typed values.
    host.OnDialog(IDD_CARGA, [](DialogDriver& d) {
        d.Click(IDC_EXCLUIR);
        EXPECT_TRUE(d.Ended());
        EXPECT_EQ(d.Result(), IDOK);
    });
    CCarga_corrente dlg;
    host.Run(dlg, [](DialogDriver& d) {
        const std::string corrente = d.Text(IDC_CORRENTE);
        d.Click(IDC_CALCULAR_CORRENTE);
        EXPECT_TRUE(d.Enabled(IDC_CORRENTE));
        EXPECT_TRUE(d.Enabled(IDC_FATOR_POTENCIA));
        EXPECT_EQ(d.Text(IDC_CORRENTE), corrente);  // the last computed values stay
        d.Click(IDOK);
    });
    // The circuit keeps the values computed on opening from the deleted line. 2 x 1000 / 0.8 =
    // 2500 VA over sqrt(3) x 380 V gives 3.80 A, and fp = 2000 / 2500 = 0.8.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM carga"), "0");
    EXPECT_EQ(Q("SELECT circuito_corrente_regime||'/'||circuito_fator_potencia_regime FROM circuito WHERE "
                "circuito_sequencial=3"),
              "3.8/0.8");
}

TEST_F(CargaCorrente, CancelChangesNothingWhateverTheListDialogsDid)
{
    Carga(1, 1.0, 2, 1000, 0.8);
    const std::string antes = Cargas();
    // The list deletes the only line and closes with IDOK. Cancelling the current dialog still
    // leaves the rows, the calculated flags and the stored 12.3 A as they were, so list changes
    // reach the database only through the current dialog's OK.
    host.OnDialog(IDD_CARGA, [](DialogDriver& d) { d.Click(IDC_EXCLUIR); });
    CCarga_corrente dlg;
    const int r = host.Run(dlg, [](DialogDriver& d) {
        d.Click(IDC_CALCULAR_CORRENTE);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(Cargas(), antes);
    EXPECT_EQ(Calculados(), "1:1 2:1 3:1 4:1");
    EXPECT_EQ(Q("SELECT circuito_corrente_regime FROM circuito WHERE circuito_sequencial=3"), "12.3");
}

TEST_F(CargaCorrente, ACancelledListLeavesTheLinesAsTheyWere)
{
    Carga(1, 1.0, 2, 1000, 0.8);
    // Editing the line to 9 loads and then cancelling the list drops the edit, so OK writes the
    // original 2 x 1000 W line.
    host.OnDialog(IDD_CARGA, [this](DialogDriver& d) {
        host.OnDialog(IDD_CARGA_INCLUSAO, [](DialogDriver& e) {
            Put(e, IDC_QUANTIDADE_CARGAS, "9");
            e.Click(IDOK);
        });
        d.Click(IDC_EDITAR);
        d.Click(IDCANCEL);
    });
    CCarga_corrente dlg;
    host.Run(dlg, [](DialogDriver& d) {
        d.Click(IDC_CALCULAR_CORRENTE);
        d.Click(IDOK);
    });
    EXPECT_EQ(Cargas(), "1/2x1000/0.8/1");
}

TEST_F(CargaCorrente, AFailedWriteIsReportedRolledBackAndKeepsTheDialogOpen)
{
    Carga(1, 1.0, 2, 1000, 0.8);
    const std::string antes = Cargas();
    // Makes every insert into carga abort, so the write on OK fails partway through.
    Sql("CREATE TRIGGER falha BEFORE INSERT ON carga BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    CCarga_corrente dlg;
    host.Run(dlg, [](DialogDriver& d) {
        d.Click(IDOK);
        // After the failure the dialog stays open and shows one message, the flags are unchanged,
        // and the error log names the failing method.
        EXPECT_FALSE(d.Ended());
        d.Click(IDCANCEL);
    });
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(Cargas(), antes);  // the delete before the failing insert was undone
    EXPECT_EQ(Calculados(), "1:1 2:1 3:1 4:1");
    EXPECT_NE(zeltest::ReadFile(dir.File("ZEL.LOG")).find("CCarga_corrente::OnOK"), std::string::npos);
}

TEST_F(CargaCorrente, DirectCurrentHidesThePowerFactorAndStoresLinesWithPowerFactorOne)
{
    // System 2 is direct current, using the phase-phase voltage of 24 V.
    Sql("UPDATE circuito SET sistema_codigo=2,circuito_tensao_fase_fase=24 WHERE circuito_sequencial=3");
    host.OnDialog(IDD_CORRENTE_CONTINUA, [this](DialogDriver& d) {
        host.OnDialog(IDD_CORRENTE_CONTINUA_INCLUSAO, [](DialogDriver& e) {
            Put(e, IDC_QUANTIDADE_CARGAS, "2");
            Put(e, IDC_POTENCIA_ATIVA, "100");
            Put(e, IDC_FATOR_DEMANDA, "0.5");
            // 2 x 100 x 0.5 = 100 W, with no power factor to divide by.
            EXPECT_EQ(e.Text(IDC_DEMANDA_TOTAL), "   100.0");
            e.Click(IDOK);
        });
        d.Click(IDC_INCLUIR);
        auto& grade = d.Get<CMSFlexGrid>(IDC_GRADE);
        // The direct-current list has no power factor column.
        EXPECT_EQ(grade.GetCols(), 4);
        EXPECT_EQ(grade.GetTextMatrix(0, 2), "Fator de demanda");
        EXPECT_EQ(grade.GetTextMatrix(1, 3), "    100.0");
        d.Click(IDOK);
    });
    CCarga_corrente dlg;
    host.Run(dlg, [](DialogDriver& d) {
        EXPECT_FALSE(d.Visible(IDC_FATOR_POTENCIA));
        EXPECT_FALSE(d.Visible(IDC_ROTULO_FATOR_POTENCIA));
        Put(d, IDC_CORRENTE, "0");
        EXPECT_TRUE(d.Enabled(IDOK));
        // For direct current the list is IDD_CORRENTE_CONTINUA. The current is 100 W / 24 V = 4.17
        // A, shown as 4.2, and the hidden power factor is set to 1.
        d.Click(IDC_CALCULAR_CORRENTE);
        EXPECT_NEAR(Valor(d, IDC_CORRENTE), 4.2f, 0.001f);  // 100 W / 24 V
        EXPECT_EQ(d.Text(IDC_FATOR_POTENCIA), "1.00");
        d.Click(IDOK);
    });
    EXPECT_EQ(Cargas(), "1/2x100/1/0.5");
}

// Checks the line dialogs on their own, with a bare application context and no database fixture.
TEST(CargaLinhas, InvalidLineValuesDisableOk)
{
    CAppContext contexto;
    HeadlessHost host(contexto);
    ScopedAppContext escopo(contexto);
    struct Caso {
        const char *quantidade, *fp, *potencia, *fd;
        int invalido;  // the field shown invalid, 0 for none
        bool ok;
    };
    // Quantity, power and power factor must be above zero, and the power factor at most 1. The
    // demand factor only has to be above zero.
    const Caso casos[] = {
        {"2", "0.8", "100", "1", 0, true},
        {"2", "1.5", "100", "1", IDC_FATOR_POTENCIA, false},
        {"2", "0", "100", "1", IDC_FATOR_POTENCIA, false},
        {"0", "0.8", "100", "1", IDC_QUANTIDADE_CARGAS, false},
        {"2", "0.8", "0", "1", IDC_POTENCIA_ATIVA, false},
        {"2", "0.8", "100", "0", IDC_FATOR_DEMANDA, false},
        {"2", "0.8", "100", "1.5", 0, true},  // a demand factor above 1 is accepted
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.quantidade) + " " + c.fp + " " + c.potencia + " " + c.fd);
        CCarga_inclusao ca;
        host.Run(ca, [&](DialogDriver& d) {
            Put(d, IDC_QUANTIDADE_CARGAS, c.quantidade);
            Put(d, IDC_FATOR_POTENCIA, c.fp);
            Put(d, IDC_POTENCIA_ATIVA, c.potencia);
            Put(d, IDC_FATOR_DEMANDA, c.fd);
            EXPECT_EQ(d.Enabled(IDOK), c.ok);
            for (int id : {IDC_QUANTIDADE_CARGAS, IDC_FATOR_POTENCIA, IDC_POTENCIA_ATIVA, IDC_FATOR_DEMANDA})
                EXPECT_EQ(Fundo(d, id), id == c.invalido ? kInvalido : kBranco) << id;
            d.Escape();
        });
        // The same line for a direct-current load (no power factor).
        if (c.invalido == IDC_FATOR_POTENCIA)
            continue;
        CCorrente_continua_inclusao cc;
        host.Run(cc, [&](DialogDriver& d) {
            Put(d, IDC_QUANTIDADE_CARGAS, c.quantidade);
            Put(d, IDC_POTENCIA_ATIVA, c.potencia);
            Put(d, IDC_FATOR_DEMANDA, c.fd);
            EXPECT_EQ(d.Enabled(IDOK), c.ok);
            d.Escape();
        });
    }
}

TEST(CargaLinhas, ListsHoldMoreThan255LinesAndStopIncludingAtTheLimit)
{
    CAppContext contexto;
    HeadlessHost host(contexto);
    ScopedAppContext escopo(contexto);
    CListaCargas lista;
    for (int i = 1; i <= 300; ++i)
        lista.push_back({1.0f, static_cast<short>(i % 900 + 1), 100.0f, 0.9f});
    CCarga dlg;
    dlg.m_pCargas = &lista;
    host.Run(dlg, [](DialogDriver& d) {
        // 300 lines plus the header row.
        EXPECT_EQ(d.Get<CMSFlexGrid>(IDC_GRADE).GetRows(), 301);
        d.ClickCell(IDC_GRADE, 300, 0).Click(IDC_EXCLUIR);  // the last line; the one before it becomes current
        EXPECT_EQ(d.Get<CMSFlexGrid>(IDC_GRADE).GetRow(), 299);
        d.Click(IDOK);
    });
    ASSERT_EQ(lista.size(), 299u);
    EXPECT_EQ(lista[255].numero_cargas_iguais, 257);
    EXPECT_EQ(lista.back().numero_cargas_iguais, 300);

    // At the limit of the file's 16-bit line numbers, "Incluir" is disabled.
    lista.assign(static_cast<std::size_t>(kMaxLinhas - 1), CItemCarga{1.0f, 1, 100.0f, 1.0f});
    CCorrente_continua dc;
    dc.m_pCargas = &lista;
    host.OnDialog(IDD_CORRENTE_CONTINUA_INCLUSAO, [](DialogDriver& e) {
        Put(e, IDC_QUANTIDADE_CARGAS, "7");
        Put(e, IDC_POTENCIA_ATIVA, "10");
        Put(e, IDC_FATOR_DEMANDA, "1");
        e.Click(IDOK);
    });
    host.Run(dc, [](DialogDriver& d) {
        EXPECT_TRUE(d.Enabled(IDC_INCLUIR));
        d.Click(IDC_INCLUIR);
        EXPECT_FALSE(d.Enabled(IDC_INCLUIR));
        d.Click(IDOK);
    });
    ASSERT_EQ(lista.size(), static_cast<std::size_t>(kMaxLinhas));
    EXPECT_EQ(lista.back().numero_cargas_iguais, 7);
    // A direct-current line is stored with power factor 1.
    EXPECT_EQ(lista.back().fator_potencia, 1.0f);
}

}  // namespace
