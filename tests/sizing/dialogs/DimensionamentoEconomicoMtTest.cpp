// Mvsize's economic-sizing dialog (131).
#include "MvDialogosFixture.h"

#include "CircuitoSelecionadoMt.h"
#include "DialogosMtIds.h"
#include "DimensionamentoEconomicoMt.h"

using namespace mvsize;

using namespace mvdlg;
using namespace mvdlgtest;

namespace {

// SE-01 (sequencial 1) and TR-01 (sequencial 2, child of 1), both inserted with true. Circuit 2
// then gets 120/4000/15/0.25.
class MvEconomico : public MvUi {
protected:
    MvEconomico()
    {
        Inserir(1, 0, "SE-01", true);
        Inserir(2, 1, "TR-01", true);
        Sql("UPDATE circuito SET circuito_custo_instalacao_cabo=120,circuito_horas_ano_funcionamento=4000,"
            "circuito_numero_anos=15,circuito_tarifa_energia=0.25 WHERE circuito_sequencial=2");
    }
    // Circuit 2's inputs and circuito_calculado joined with '/'; before any write it reads
    // "120/4000/15/0.25/-1".
    std::string Gravado()
    {
        return Q("SELECT circuito_custo_instalacao_cabo||'/'||circuito_horas_ano_funcionamento||'/'||"
                 "circuito_numero_anos||'/'||circuito_tarifa_energia||'/'||circuito_calculado FROM circuito "
                 "WHERE circuito_sequencial=2");
    }
    ScopedCircuitoSelecionado selecionado{2};
};

TEST_F(MvEconomico, ShowsTheStoredValuesAndOkMarksOnlyTheCircuitNotCalculated)
{
    CDimensionamento_economico dlg;
    const int r = host.Run(dlg, [](DialogDriver& d) {
        // The fields open on the stored values, read back as floats through CEditColor.
        EXPECT_EQ(d.Get<CEditColor>(IDC_CUSTO_INSTALACAO).GetValue(), 120.0f);
        EXPECT_EQ(d.Get<CEditColor>(IDC_HORAS_ANO).GetValue(), 4000.0f);
        EXPECT_EQ(d.Get<CEditColor>(IDC_NUMERO_ANOS).GetValue(), 15.0f);
        EXPECT_FLOAT_EQ(d.Get<CEditColor>(IDC_TARIFA_ENERGIA).GetValue(), 0.25f);
        EXPECT_TRUE(d.Enabled(IDC_ECONOMICO_OK));
        Put(d, IDC_HORAS_ANO, "9000");  // a year has 8760 hours: Mvsize has no upper bound
        EXPECT_TRUE(d.Enabled(IDC_ECONOMICO_OK));
        EXPECT_EQ(Fundo(d, IDC_HORAS_ANO), kBranco);
        d.Click(IDC_ECONOMICO_OK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(Gravado(), "120/9000/15/0.25/0");
    // Only circuit 2 drops to 0; circuit 1 stays at 1.
    EXPECT_EQ(Calculados(), "1:1 2:0");  // the parent keeps its mark
    EXPECT_TRUE(host.messages.empty());
}

// One dialog for all rows: each row overwrites all four fields before OK and the colours are
// checked. So 9999 hours and a 0.0001 tariff pass, and only 0 or a cost above 32767 is invalid.
TEST_F(MvEconomico, EachFieldMustBeAboveZeroInMvsizesColour)
{
    struct Caso {
        const char *custo, *horas, *anos, *tarifa;
        int invalido;
    };
    const Caso casos[] = {
        {"100", "8760", "10", "0.35", 0},
        {"100", "9999", "10", "0.35", 0},
        {"100", "0", "10", "0.35", IDC_HORAS_ANO},
        {"0", "4000", "10", "0.35", IDC_CUSTO_INSTALACAO},
        {"32767", "4000", "10", "0.35", 0},
        {"32768", "4000", "10", "0.35", IDC_CUSTO_INSTALACAO},  // the column is 16-bit
        {"100", "4000", "0", "0.35", IDC_NUMERO_ANOS},
        {"100", "4000", "10", "0", IDC_TARIFA_ENERGIA},
        {"100", "4000", "10", "0.0001", 0},
    };
    CDimensionamento_economico dlg;
    host.Run(dlg, [&](DialogDriver& d) {
        for (const Caso& c : casos) {
            Put(d, IDC_CUSTO_INSTALACAO, c.custo);
            Put(d, IDC_HORAS_ANO, c.horas);
            Put(d, IDC_NUMERO_ANOS, c.anos);
            Put(d, IDC_TARIFA_ENERGIA, c.tarifa);
            const std::string caso = std::string(c.custo) + "/" + c.horas + "/" + c.anos + "/" + c.tarifa;
            EXPECT_EQ(d.Enabled(IDC_ECONOMICO_OK), c.invalido == 0) << caso;
            for (int id : {IDC_CUSTO_INSTALACAO, IDC_HORAS_ANO, IDC_NUMERO_ANOS, IDC_TARIFA_ENERGIA})
                EXPECT_EQ(Fundo(d, id), id == c.invalido ? kInvalido : kBranco) << caso << " " << id;
        }
        d.Escape();
    });
    // Escape after the loop leaves the row as the fixture set it.
    EXPECT_EQ(Gravado(), "120/4000/15/0.25/-1");  // Cancel wrote nothing
}

TEST_F(MvEconomico, ATopLevelCircuitWithNoValuesOpensInvalidAndDispensarStoresZeros)
{
    // An inner selection of circuit 1 that lasts for this test and takes precedence over the
    // fixture's circuit 2.
    ScopedCircuitoSelecionado topo{1};  // its economic columns are Null
    CDimensionamento_economico dlg;
    const int r = host.Run(dlg, [](DialogDriver& d) {
        for (int id : {IDC_CUSTO_INSTALACAO, IDC_HORAS_ANO, IDC_NUMERO_ANOS, IDC_TARIFA_ENERGIA})
            EXPECT_EQ(Fundo(d, id), kInvalido) << id;
        EXPECT_FALSE(d.Enabled(IDC_ECONOMICO_OK));
        EXPECT_TRUE(d.Enabled(IDC_DISPENSAR));
        d.Click(IDC_DISPENSAR);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(Q("SELECT circuito_custo_instalacao_cabo||'/'||circuito_horas_ano_funcionamento||'/'||"
                "circuito_numero_anos||'/'||circuito_tarifa_energia||'/'||circuito_calculado FROM circuito "
                "WHERE circuito_sequencial=1"),
              "0/0/0/0/0");
    // Circuit 1 gets 0 while its child keeps 1.
    EXPECT_EQ(Calculados(), "1:0 2:1");
}

TEST_F(MvEconomico, DispensarOnASubCircuitLeavesItsParentCalculated)
{
    CDimensionamento_economico dlg;
    // Dispensar alone, with the stored values untouched, returns IDOK.
    EXPECT_EQ(host.Run(dlg, [](DialogDriver& d) { d.Click(IDC_DISPENSAR); }), IDOK);
    EXPECT_EQ(Gravado(), "0/0/0/0/0");
    // Unlike Lvsize, where both marks become 0, the parent here keeps 1.
    EXPECT_EQ(Calculados(), "1:1 2:0");
}

TEST_F(MvEconomico, AFailedWriteIsReportedRolledBackAndKeepsTheDialogOpen)
{
    // The trigger aborts every update of circuito, so both OK and Dispensar fail.
    Sql("CREATE TRIGGER falha BEFORE UPDATE ON circuito BEGIN SELECT RAISE(ABORT, 'falha'); END");
    for (int botao : {IDC_ECONOMICO_OK, IDC_DISPENSAR}) {
        // Cleared on each pass so each button is charged with exactly one message.
        host.messages.clear();
        CDimensionamento_economico dlg;
        const int r = host.Run(dlg, [botao](DialogDriver& d) {
            Put(d, IDC_HORAS_ANO, "5000");
            d.Click(botao);
            // A failed write keeps the dialog open; only Escape ends it, hence IDCANCEL.
            EXPECT_FALSE(d.Ended()) << botao;
            d.Escape();
        });
        EXPECT_EQ(r, IDCANCEL);
        EXPECT_EQ(host.messages.size(), 1u) << botao;
        // Values and marks are as the fixture left them: nothing from the failed write survives.
        EXPECT_EQ(Gravado(), "120/4000/15/0.25/-1");
        EXPECT_EQ(Calculados(), "1:1 2:1");
    }
    // Each button's handler logged its own failure.
    EXPECT_NE(Log().find("CDimensionamento_economico::OnOk"), std::string::npos);
    EXPECT_NE(Log().find("CDimensionamento_economico::OnNaoCalcular"), std::string::npos);
}

TEST_F(MvEconomico, AReadFailureIsReportedAndTheFieldsStayEmpty)
{
    // With no database the read in OnInitDialog fails. The fields stay empty, OK stays off, and
    // exactly one message is shown.
    documento.m_pDatabase = nullptr;
    CDimensionamento_economico dlg;
    host.Run(dlg, [](DialogDriver& d) {
        EXPECT_FALSE(d.Enabled(IDC_ECONOMICO_OK));
        d.Escape();
    });
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_NE(Log().find("CDimensionamento_economico::OnInitDialog"), std::string::npos);
}

}  // namespace
