// The load and motor lists of circuits with ten thousand lines, on a virtual screen: each list fills its
// window in under a second - the time grows with the lines, not with their square - and every line is on
// screen and comes back on OK. Prints the times measured.
#include "Carga.h"
#include "CargaCorrente.h"
#include "CargaMotor.h"
#include "CircuitoSelecionado.h"
#include "CorrenteContinua.h"
#include "DialogosIds.h"
#include "ProjetoAtivo.h"
#include "SmokeSupport.h"

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>

using namespace lvsize;

using namespace lvdlg;
using Relogio = std::chrono::steady_clock;

namespace {

constexpr int kLinhas = 10000;

double Ms(Relogio::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A list dialog that times its fill, the window's grid included (the window follows the list as it fills).
template <class Dialogo>
class Cronometrado : public Dialogo {
public:
    using Dialogo::Dialogo;
    double ms = 0;

protected:
    int OnInitDialog() override
    {
        const auto inicio = Relogio::now();
        const int r = Dialogo::OnInitDialog();
        ms = Ms(Relogio::now() - inicio);
        return r;
    }
};

wxGrid* Grade(zel::wx::WxDialog& w)
{
    return dynamic_cast<wxGrid*>(w.WidgetOf(IDC_GRADE));
}

class ListasLongas : public ::testing::Test, protected dlgtest::ProjetoNaTela {
protected:
    ListasLongas() : ProjetoNaTela(dlgtest::kLvsize, "projeto.lvp") {}
};

}  // namespace

TEST_F(ListasLongas, TenThousandLinesFillTheirListsInUnderASecond)
{
    ASSERT_TRUE(zel::wx::UsePortugueseLocale());
    ASSERT_TRUE(smoke::IniciarWx("lvsize_listas_longas_gui"));
    projeto.Execute("INSERT INTO circuito(circuito_sequencial,circuito_codigo,sistema_codigo,circuito_tensao_fase_fase,"
                    "circuito_tensao_fase_neutro) VALUES(1,'QD1',3,380,220)");
    projeto.Execute(FormatC("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%i) "
                            "INSERT INTO motor SELECT 1,i,1+i%%9,10+i%%50,0.85,7.5,60+i%%50,0.35 FROM n; "
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%i) "
                            "INSERT INTO carga SELECT 1,i,0.8,1+i%%7,100+i,0.92 FROM n",
                            kLinhas, kLinhas));
    {
        zel::wx::WxHost host(Program::Lvsize);
        host.Install(contexto);
        ScopedAppContext escopo(contexto);
        smoke::Passos passos;
        smoke::Seguir(host, passos);
        ScopedCircuitoSelecionado selecionado(1);

        // Alternating-current loads: the list dialog on ten thousand lines, timed.
        CListaCargas cargas;
        for (int i = 1; i <= kLinhas; ++i)
            cargas.push_back(CItemCarga{0.8f, static_cast<short>(1 + i % 7), 100.0f + static_cast<float>(i), 0.92f});
        Cronometrado<CCarga> lista;
        lista.m_pCargas = &cargas;
        passos[IDD_CARGA] = [&](zel::wx::WxDialog& w) {
            wxGrid* g = Grade(w);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->GetNumberRows(), kLinhas);
            EXPECT_EQ(g->GetCellValue(kLinhas - 1, 1).utf8_string(), FormatC("%9.1f", 100.0 + kLinhas));
            w.Model().UserClickButton(IDOK);
        };
        EXPECT_EQ(lista.DoModal(), IDOK);
        EXPECT_LT(lista.ms, 1000.0);
        EXPECT_EQ(cargas.size(), static_cast<size_t>(kLinhas));
        std::printf("%i cargas: lista preenchida na janela em %.0f ms\n", kLinhas, lista.ms);

        // The user's path: the circuit's ten thousand rows read, "Calcular corrente", the list shown, OK in
        // both, the rows written again.
        Relogio::time_point clique{};
        double mostrada = 0;
        passos[IDD_CARGA_CORRENTE] = [&](zel::wx::WxDialog& w) {
            clique = Relogio::now();
            w.Model().UserClickButton(IDC_CALCULAR_CORRENTE);
            w.Model().UserClickButton(IDOK);
        };
        passos[IDD_CARGA] = [&](zel::wx::WxDialog& w) {
            mostrada = Ms(Relogio::now() - clique);
            EXPECT_EQ(Grade(w)->GetNumberRows(), kLinhas);
            w.Model().UserClickButton(IDOK);
        };
        const auto inicio = Relogio::now();
        CCarga_corrente corrente;
        EXPECT_EQ(corrente.DoModal(), IDOK);
        const double total = Ms(Relogio::now() - inicio);
        EXPECT_EQ(Q("SELECT count(*) || ' ' || sum(carga_potencia_ativa) FROM carga WHERE circuito_sequencial=1"),
                  FormatC("%i %i", kLinhas, kLinhas * 100 + kLinhas * (kLinhas + 1) / 2));
        std::printf("%i cargas do circuito: do clique em \"Calcular corrente\" à lista na tela %.0f ms (com os "
                    "%i ms em que o teste espera a janela aparecer); do diálogo ao OK gravado %.0f ms\n",
                    kLinhas, mostrada, 400, total);

        // Motors: read from the circuit's rows into the list's window.
        Cronometrado<CCarga_motor> motores;
        passos[IDD_CARGA_MOTOR] = [&](zel::wx::WxDialog& w) {
            wxGrid* g = Grade(w);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->GetNumberRows(), kLinhas);
            EXPECT_EQ(g->GetCellValue(kLinhas - 1, 5).utf8_string(), FormatC("%6.1f", 60.0 + kLinhas % 50));
            w.Model().UserClickButton(IDOK);
        };
        EXPECT_EQ(motores.DoModal(), IDOK);
        EXPECT_LT(motores.ms, 1000.0);
        EXPECT_EQ(Q("SELECT count(*) FROM motor WHERE circuito_sequencial=1"), FormatC("%i", kLinhas));
        std::printf("%i motores: lista preenchida na janela em %.0f ms\n", kLinhas, motores.ms);

        // Direct-current loads.
        CListaCargas cc(kLinhas, CItemCarga{1.0f, 2, 50.0f, 1.0f});
        Cronometrado<CCorrente_continua> continua;
        continua.m_pCargas = &cc;
        passos[IDD_CORRENTE_CONTINUA] = [&](zel::wx::WxDialog& w) {
            EXPECT_EQ(Grade(w)->GetNumberRows(), kLinhas);
            w.Model().UserClickButton(IDOK);
        };
        EXPECT_EQ(continua.DoModal(), IDOK);
        EXPECT_LT(continua.ms, 1000.0);
        EXPECT_EQ(cc.size(), static_cast<size_t>(kLinhas));
        std::printf("%i cargas de corrente contínua: lista preenchida na janela em %.0f ms\n", kLinhas, continua.ms);
    }
    wxEntryCleanup();
}
