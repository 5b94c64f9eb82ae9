// OK of the characteristics dialog: the code among the siblings, the selection questions walked over the
// catalogue's trees, the circuito row and its answers, the ancestors marked not calculated; a failure
// writes nothing and keeps the dialog open.
#include "Caracteristicas.h"
#include "CaracteristicasFixture.h"
#include "CaracteristicasIds.h"
#include "InvalidarCalculoPais.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

using namespace lvsize;

using namespace car;
using namespace cartest;

namespace {

using Respostas = std::vector<std::pair<int, int>>;

// Lists the question codes in the order they were asked, repeats included, so a question asked
// again after Cancel shows up twice.
std::vector<int> Codigos(const std::vector<Pergunta>& asked)
{
    std::vector<int> out;
    for (const Pergunta& p : asked)
        out.push_back(p.pergunta);
    return out;
}

// Lists, for each question asked, the line that was preselected when it was shown.
std::vector<int> Preselecoes(const std::vector<Pergunta>& asked)
{
    std::vector<int> out;
    for (const Pergunta& p : asked)
        out.push_back(p.preselecionada);
    return out;
}

// dlg outlives Run, so a test can read the key and answers the dialog holds after it closes. asked
// records every selection question shown during one Incluir or Editar.
class Gravar : public ::testing::Test {
protected:
    // A new circuit on method 13 / 3F+N / single-core EPR (questions 1, 4, 12 and 13; the drop tree asks 4
    // again, which is taken over), filled and confirmed.
    int Incluir(short pai, const std::string& codigo, const std::vector<int>& respostas,
                const std::function<void(DialogDriver&)>& extra = nullptr)
    {
        // Clearing asked and queuing fresh answers on each call lets one test call Incluir several
        // times. An answer of 0 is taken as Cancel on that question, as the cancel tests show.
        asked.clear();
        Responder(p.host, respostas, asked);
        // Replacing dlg destroys the dialog kept from the previous call.
        dlg = std::make_unique<CCaracteristicas>();
        dlg->m_bInclusao = TRUE;
        dlg->m_nCircuitoSequencialPai = pai;
        return p.host.Run(*dlg, [&](DialogDriver& d) {
            // A top-level circuit needs the full method, system and cable cascade. A sub-circuit
            // here fills only its code, length and short-circuit current.
            if (pai == 0) {
                EscolherCascata(d, kMetodo13, kSistema3, kCabo5);
                PreencherBasico(d, codigo);
            } else {
                Put(d, IDC_CIRCUITO, codigo);
                Put(d, IDC_COMPRIMENTO, "15");
                Put(d, IDC_CORRENTE_CC, "4");
            }
            if (extra)
                extra(d);
            d.Click(IDOK);
            // When OK is refused the dialog stays open. Clicking Cancel then ends it, so Run
            // returns IDCANCEL instead of leaving it open.
            if (!d.Ended())
                d.Click(IDCANCEL);
        });
    }

    // Opens the existing circuit with key chave for editing. m_bInclusao is left unset, so this is
    // an edit rather than an inclusion.
    int Editar(short chave, const std::vector<int>& respostas, const std::function<void(DialogDriver&)>& extra)
    {
        asked.clear();
        Responder(p.host, respostas, asked);
        dlg = std::make_unique<CCaracteristicas>();
        dlg->m_nCircuitoSequencial = chave;
        return p.host.Run(*dlg, [&](DialogDriver& d) {
            if (extra)
                extra(d);
            d.Click(IDOK);
            if (!d.Ended())
                d.Click(IDCANCEL);
        });
    }

    Projeto p;
    std::vector<Pergunta> asked;
    std::unique_ptr<CCaracteristicas> dlg;
};

TEST_F(Gravar, NovoCircuitoPerguntaCadaQuestaoUmaVezEGravaLinhaERespostas)
{
    // 3 loaded conductors, flat, single layer on a perforated tray, 4 circuits.
    EXPECT_EQ(Incluir(0, "C1", {1, 2, 2, 4}), IDOK);
    // Each question is asked once. The drop tree's own question 4 reuses the answer already given.
    EXPECT_EQ(Codigos(asked), (std::vector<int>{1, 4, 12, 13}));
    EXPECT_EQ(Preselecoes(asked), (std::vector<int>{1, 1, 1, 1})) << "a new circuit has no stored answers";
    EXPECT_EQ(dlg->m_nCircuitoSequencial, 1) << "the first circuit of a project";
    // m_respostas is expected empty after a successful save.
    EXPECT_TRUE(dlg->m_respostas.empty());

    EXPECT_EQ(p.Texto("SELECT circuito_codigo FROM circuito WHERE circuito_sequencial=1"), "C1");
    EXPECT_EQ(p.Texto("SELECT circuito_sequencial_pai FROM circuito WHERE circuito_sequencial=1"), "NULL");
    // Every column not typed in the cascade is checked against its stored default, one SELECT per
    // column.
    const char* colunas[][2] = {
        {"maneira_instalar_codigo", "13"},        {"sistema_codigo", "3"},
        {"cabo_codigo", "5"},                     {"temperatura_ambiente", "30"},
        {"circuito_comprimento", "25"},           {"circuito_tensao_fase_fase", "380"},
        {"circuito_tensao_fase_neutro", "220"},   {"circuito_secao_minima", "2.5"},
        {"circuito_fator_demanda", "1"},          {"circuito_fator_agrupamento_imposto", "0"},
        {"circuito_numero_de_condutores", "0"},   {"circuito_secao_condutor_imposta", "0"},
        {"circuito_corrente_cc_presumida", "5"},  {"circuito_queda_tensao_regime", "4"},
        {"circuito_calculado", "0"},              {"resistividade_termica_valor", "0"},
        {"circuito_dispensar_sobrecarga", "0"},   {"dispositivo_protecao_codigo", "0"},
    };
    for (const auto& c : colunas)
        EXPECT_EQ(p.Texto(std::string("SELECT ") + c[0] + " FROM circuito WHERE circuito_sequencial=1"), c[1]) << c[0];
    // Answers are stored as (question, chosen line) pairs, here the queued 1, 2, 2, 4 in the order
    // asked.
    EXPECT_EQ(p.Respostas(1), (Respostas{{1, 1}, {4, 2}, {12, 2}, {13, 4}}));
    EXPECT_TRUE(p.host.messages.empty());
}

TEST_F(Gravar, FatorDeAgrupamentoImpostoPulaAsPerguntasDeAgrupamento)
{
    // With a grouping factor imposed, only questions 1 and 4 are asked. The stored factor is
    // compared as a float, 0.8f.
    EXPECT_EQ(Incluir(0, "C1", {2, 1}, [](DialogDriver& d) { Put(d, IDC_FATOR_AGRUPAMENTO, "0.8"); }), IDOK);
    EXPECT_EQ(Codigos(asked), (std::vector<int>{1, 4}));
    EXPECT_EQ(p.Respostas(1), (Respostas{{1, 2}, {4, 1}}));
    EXPECT_EQ(p.Numero("SELECT circuito_fator_agrupamento_imposto FROM circuito"), 0.8f);
}

TEST_F(Gravar, CombinacaoSemArvoresNaoPerguntaNadaEGravaSemRespostas)
{
    // Method 01 / F+N / insulated conductor: tables given directly; the grouping factor imposed.
    CCaracteristicas d0;
    d0.m_bInclusao = TRUE;
    const std::string metodo1 =
        p.ColunaCatalogo("SELECT maneira_instalar_descricao FROM maneira_instalar WHERE maneira_instalar_codigo=1")[0];
    const int r = p.host.Run(d0, [&](DialogDriver& d) {
        EscolherCascata(d, metodo1, kSistema1, kCabo1);
        Put(d, IDC_CIRCUITO, "L1");
        Put(d, IDC_COMPRIMENTO, "20");
        Put(d, IDC_TENSAO_FASE_NEUTRO, "127");
        Put(d, IDC_QUEDA_REGIME, "4");
        Put(d, IDC_CORRENTE_CC, "3");
        Put(d, IDC_FATOR_AGRUPAMENTO, "1");
        d.Click(IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(p.host.Transcript().find("142"), std::string::npos) << p.host.Transcript();
    // With no tree for this combination, no answer rows are written.
    EXPECT_TRUE(p.Respostas(1).empty());
    // The phase-phase voltage the system does not use is stored as 0.
    EXPECT_EQ(p.Texto("SELECT circuito_tensao_fase_fase FROM circuito"), "0");
    EXPECT_EQ(p.Texto("SELECT circuito_tensao_fase_neutro FROM circuito"), "127");
}

TEST_F(Gravar, CodigoRepetidoEntreIrmaosERecusado)
{
    p.Circuito(1, 0, "QGBT");
    p.Circuito(2, 1, "QD1");
    p.Circuito(3, 0, "QGBT2");
    p.Circuito(4, 3, "QD2");

    struct Caso {
        short pai;
        std::string codigo;
        bool aceito;
    };
    // Uniqueness holds only among circuits with the same parent, and codes compare
    // case-sensitively.
    const Caso casos[] = {
        {0, "QGBT", false},  // two top-level circuits
        {1, "QD1", false},   // two children of one parent
        {3, "QD1", true},    // children of different parents
        {0, "QD1", true},    // a child's code at the top level
        {1, "qd1", true},    // codes compare as exact text
    };
    for (const Caso& c : casos) {
        p.host.messages.clear();
        // The count is taken per case, because each accepted case adds a row.
        const int antes = p.Contar("SELECT * FROM circuito");
        const int r = Incluir(c.pai, c.codigo, {1, 1, 1, 1});
        if (c.aceito) {
            EXPECT_EQ(r, IDOK) << c.codigo;
            EXPECT_EQ(p.Contar("SELECT * FROM circuito"), antes + 1);
        } else {
            EXPECT_EQ(r, IDCANCEL) << c.codigo;
            ASSERT_EQ(p.host.messages.size(), 1u) << c.codigo;
            EXPECT_EQ(p.host.messages[0].text, "Código já existente!");
            EXPECT_EQ(p.host.messages[0].type & MB_ICON_MASK, MB_ICONERROR);
            // The code is checked before any selection question is shown.
            EXPECT_TRUE(asked.empty()) << "no question before the code is accepted";
            EXPECT_EQ(p.Contar("SELECT * FROM circuito"), antes);
        }
    }
}

TEST_F(Gravar, CodigoComApostrofoEUmCodigoComum)
{
    // The apostrophe is stored as typed, and the same text is still caught as a duplicate.
    EXPECT_EQ(Incluir(0, "QD'A", {1, 1, 1, 1}), IDOK);
    EXPECT_EQ(p.Texto("SELECT circuito_codigo FROM circuito"), "QD'A");
    EXPECT_TRUE(p.host.messages.empty());
    EXPECT_EQ(Incluir(0, "QD'A", {}), IDCANCEL);
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_EQ(p.host.messages[0].text, "Código já existente!");
    // Its own unchanged code does not collide with itself.
    EXPECT_EQ(Editar(1, {1, 1, 1, 1}, nullptr), IDOK);
    EXPECT_EQ(p.host.messages.size(), 1u);
}

TEST_F(Gravar, ChavesNovasSaoOMaiorMaisUm)
{
    p.Circuito(3, 0, "A");
    p.Circuito(7, 0, "B");
    // Keys 3 and 7 exist, so the new key is 7 + 1 = 8.
    EXPECT_EQ(Incluir(0, "C", {1, 1, 1, 1}), IDOK);
    EXPECT_EQ(dlg->m_nCircuitoSequencial, 8) << "also when lower keys are free";
    EXPECT_EQ(p.Texto("SELECT circuito_codigo FROM circuito WHERE circuito_sequencial=8"), "C");
}

TEST_F(Gravar, EdicaoPreselecionaRespostasGravadasAteAPrimeiraMudanca)
{
    p.Circuito(1, 0, "C1");
    // Besides answers for 1, 4 and 12, the stored rows hold answers for questions 14 and 15 and
    // one for question 9.
    p.Sql("INSERT INTO circuito_x_tabela_selecao VALUES(1,1,2),(1,4,2),(1,12,4),(1,14,3),(1,15,5),(1,9,9)");
    // Keep 3F+N "4 loaded" (2) and flat (2); change the arrangement to bundled (1), then circuits.
    EXPECT_EQ(Editar(1, {2, 2, 1, 6}, nullptr), IDOK);
    EXPECT_EQ(Codigos(asked), (std::vector<int>{1, 4, 12, 13}));
    EXPECT_EQ(Preselecoes(asked), (std::vector<int>{2, 2, 4, 1})) << "after the first change: line 1";
    // Rewritten whole: the answers of the layer questions and the stray one are gone.
    EXPECT_EQ(p.Respostas(1), (Respostas{{1, 2}, {4, 2}, {12, 1}, {13, 6}}));
    // Editing also marks the edited circuit itself as not calculated.
    EXPECT_EQ(p.Texto("SELECT circuito_calculado FROM circuito WHERE circuito_sequencial=1"), "0");
}

TEST_F(Gravar, RespostaGravadaAlemDasEscolhasNaoPreseleciona)
{
    // With the grouping factor imposed at 0.9, only questions 1 and 4 follow. The stored answer 9
    // for question 1 matches no line, so nothing is preselected and OK starts disabled.
    p.Circuito(1, 0, "C1", 13, 3, 5, "circuito_fator_agrupamento_imposto=0.9");
    p.Sql("INSERT INTO circuito_x_tabela_selecao VALUES(1,1,9)");
    bool okHabilitado = true;
    int preselecionada = -1;
    p.host.OnDialog(IDD_SELECAO_DADOS, [&](DialogDriver& d) {
        preselecionada = d.Get<CListBox>(IDC_SELECAO_LISTA).GetCurSel();
        okHabilitado = d.Enabled(IDOK);
        d.Click(IDOK);  // refused: no line
        EXPECT_FALSE(d.Ended());
        d.Select(IDC_SELECAO_LISTA, 0).Click(IDOK);
    });
    Responder(p.host, {1}, asked);
    // No answers are queued for this edit; the IDD_SELECAO_DADOS handler makes the choice.
    EXPECT_EQ(Editar(1, {}, nullptr), IDOK);
    EXPECT_EQ(preselecionada, -1);
    EXPECT_FALSE(okHabilitado);
    EXPECT_EQ(p.Respostas(1), (Respostas{{1, 1}, {4, 1}}));
}

// Cancelling the first question leaves the dialog open with no key and no answers. The second OK
// starts over at question 1, which is why 1 appears twice in asked.
TEST_F(Gravar, CancelarAPrimeiraPerguntaMantemODialogoSemGravar)
{
    asked.clear();
    Responder(p.host, {0}, asked);
    CCaracteristicas d0;
    d0.m_bInclusao = TRUE;
    p.host.Run(d0, [&](DialogDriver& d) {
        EscolherCascata(d, kMetodo13, kSistema3, kCabo5);
        PreencherBasico(d, "C1");
        d.Click(IDOK);
        EXPECT_FALSE(d.Ended());
        EXPECT_TRUE(d0.m_respostas.empty());
        EXPECT_EQ(d0.m_nCircuitoSequencial, 0);
        // A second try goes through.
        Responder(p.host, {1, 1, 1, 1}, asked);
        d.Click(IDOK);
        EXPECT_TRUE(d.Ended());
    });
    EXPECT_EQ(Codigos(asked), (std::vector<int>{1, 1, 4, 12, 13}));
    EXPECT_EQ(p.Contar("SELECT * FROM circuito"), 1);
}

TEST_F(Gravar, CancelarVoltaAPerguntaAnteriorComSuaResposta)
{
    // q1 -> 2, q4 -> 1, q12: Cancel (back to q4, its answer 1 preselected) -> 2, q12 -> 4 (more than one
    // layer), q14: Cancel (back to q12 with 4) -> 1, q13 -> 3.
    EXPECT_EQ(Incluir(0, "C1", {2, 1, 0, 2, 4, 0, 1, 3}), IDOK);
    EXPECT_EQ(Codigos(asked), (std::vector<int>{1, 4, 12, 4, 12, 14, 12, 13}));
    EXPECT_EQ(Preselecoes(asked), (std::vector<int>{1, 1, 1, 1, 1, 1, 4, 1}));
    // Only the final path is stored. The answer given to question 14 before going back is dropped.
    EXPECT_EQ(p.Respostas(1), (Respostas{{1, 2}, {4, 2}, {12, 1}, {13, 3}}));
}

TEST_F(Gravar, CancelarTudoAteAPrimeiraNaoGrava)
{
    // Cancel walks back through q12 and q4 to q1, and cancelling q1 abandons the save. Incluir
    // then clicks Cancel, so the result is IDCANCEL and no rows are written.
    EXPECT_EQ(Incluir(0, "C1", {1, 1, 0, 0, 0}), IDCANCEL);
    EXPECT_EQ(Codigos(asked), (std::vector<int>{1, 4, 12, 4, 1}));
    EXPECT_EQ(p.Contar("SELECT * FROM circuito"), 0);
    EXPECT_EQ(p.Contar("SELECT * FROM circuito_x_tabela_selecao"), 0);
}

// Ancestors 3, 2 and 1 of the new circuit become not calculated (0). The parent's sibling 4, the
// new circuit's sibling 5 and the unrelated 6 stay at -1.
TEST_F(Gravar, SubcircuitoHerdaEconomiaEDispositivoEMarcaAncestrais)
{
    p.Circuito(1, 0, "QGBT", 13, 3, 5,
               "circuito_custo_instalacao_cabo=120, circuito_numero_anos=10, circuito_tarifa_energia=0.45, "
               "circuito_horas_ano_funcionamento=4000, dispositivo_protecao_codigo=3, "
               "circuito_fator_correcao_disjuntor=0.9");
    p.Circuito(2, 1, "QD1");
    p.Circuito(3, 2, "QD1.1");
    p.Circuito(4, 2, "QD1.2");      // a sibling of the new circuit's parent's child
    p.Circuito(5, 3, "QD1.1.1");    // the new circuit's sibling
    p.Circuito(6, 0, "OUTRO");
    // The new circuit three levels down, under 3.
    EXPECT_EQ(Incluir(3, "QD1.1.2", {1, 1, 1, 1}), IDOK);
    // Keys 1 to 6 exist, so the new one is 7.
    EXPECT_EQ(dlg->m_nCircuitoSequencial, 7);
    EXPECT_EQ(p.Texto("SELECT circuito_sequencial_pai FROM circuito WHERE circuito_sequencial=7"), "3");
    for (int k : {1, 2, 3})
        EXPECT_EQ(p.Texto(FormatC("SELECT circuito_calculado FROM circuito WHERE circuito_sequencial=%i", k)), "0") << k;
    for (int k : {4, 5, 6})
        EXPECT_EQ(p.Texto(FormatC("SELECT circuito_calculado FROM circuito WHERE circuito_sequencial=%i", k)), "-1") << k;

    // The economic inputs and the device come from the parent only for a new sub-circuit.
    p.Sql("UPDATE circuito SET circuito_custo_instalacao_cabo=120, circuito_numero_anos=10, "
          "circuito_tarifa_energia=0.45, circuito_horas_ano_funcionamento=4000, dispositivo_protecao_codigo=3, "
          "circuito_fator_correcao_disjuntor=0.9 WHERE circuito_sequencial=3");
    EXPECT_EQ(Incluir(3, "QD1.1.3", {1, 1, 1, 1}), IDOK);
    const char* herdadas[][2] = {{"circuito_custo_instalacao_cabo", "120"}, {"circuito_numero_anos", "10"},
                                 {"circuito_tarifa_energia", "0.45"},       {"circuito_horas_ano_funcionamento", "4000"},
                                 {"dispositivo_protecao_codigo", "3"},      {"circuito_fator_correcao_disjuntor", "0.9"}};
    for (const auto& c : herdadas)
        EXPECT_EQ(p.Texto(std::string("SELECT ") + c[0] + " FROM circuito WHERE circuito_sequencial=8"), c[1]) << c[0];
    // A top-level circuit has no parent to inherit from, so the inherited columns are stored as 0.
    EXPECT_EQ(Incluir(0, "TOPO", {1, 1, 1, 1}), IDOK);
    for (const auto& c : herdadas)
        EXPECT_EQ(p.Texto(std::string("SELECT ") + c[0] + " FROM circuito WHERE circuito_sequencial=9"), "0") << c[0];
}

// Changing the length keeps device 4. Changing the phase-phase voltage clears it to 0, which fits
// the breakers offered depending on the voltage (BreakersFollowTheCircuitVoltage).
TEST_F(Gravar, MudarATensaoFaseFaseLimpaODispositivo)
{
    p.Circuito(1, 0, "C1", 13, 3, 5, "dispositivo_protecao_codigo=4");
    p.Sql("INSERT INTO circuito_x_tabela_selecao VALUES(1,1,1),(1,4,1),(1,12,1),(1,13,1)");
    EXPECT_EQ(Editar(1, {1, 1, 1, 1}, [](DialogDriver& d) { Put(d, IDC_COMPRIMENTO, "55"); }), IDOK);
    EXPECT_EQ(p.Texto("SELECT dispositivo_protecao_codigo FROM circuito"), "4");
    EXPECT_EQ(p.Texto("SELECT circuito_comprimento FROM circuito"), "55");
    EXPECT_EQ(Editar(1, {1, 1, 1, 1}, [](DialogDriver& d) { Put(d, IDC_TENSAO_FASE_FASE, "400"); }), IDOK);
    EXPECT_EQ(p.Texto("SELECT dispositivo_protecao_codigo FROM circuito"), "0");
    EXPECT_EQ(p.Texto("SELECT circuito_tensao_fase_fase FROM circuito"), "400");
}

TEST_F(Gravar, FalhaAoGravarNaoGravaNadaEMantemODialogoAberto)
{
    p.Circuito(1, 0, "QGBT");
    // The trigger fires on the answer inserts, which come after the circuit row and the parent's
    // mark, so the test shows that those earlier writes are rolled back too.
    p.Sql("CREATE TRIGGER falha BEFORE INSERT ON circuito_x_tabela_selecao BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    asked.clear();
    Responder(p.host, {1, 1, 1, 1}, asked);
    CCaracteristicas d0;
    d0.m_bInclusao = TRUE;
    d0.m_nCircuitoSequencialPai = 1;
    const int r = p.host.Run(d0, [&](DialogDriver& d) {
        Put(d, IDC_CIRCUITO, "QD1");
        Put(d, IDC_COMPRIMENTO, "15");
        Put(d, IDC_CORRENTE_CC, "4");
        d.Click(IDOK);
        EXPECT_FALSE(d.Ended()) << "a failed save keeps the dialog open";
        ASSERT_EQ(p.host.messages.size(), 1u);
        EXPECT_NE(p.host.messages[0].text.find("disco cheio"), std::string::npos);
        // After the failure the dialog keeps no key and no answers, so the retry behaves like a
        // first save.
        EXPECT_EQ(d0.m_nCircuitoSequencial, 0);
        EXPECT_TRUE(d0.m_respostas.empty());
        // Nothing of the operation stayed: no row, the parent still calculated.
        EXPECT_EQ(p.Contar("SELECT * FROM circuito"), 1);
        EXPECT_EQ(p.Texto("SELECT circuito_calculado FROM circuito WHERE circuito_sequencial=1"), "-1");
        // Once the cause is gone, OK saves.
        p.Sql("DROP TRIGGER falha");
        Responder(p.host, {1, 1, 1, 1}, asked);
        d.Click(IDOK);
        EXPECT_TRUE(d.Ended());
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(d0.m_nCircuitoSequencial, 2);
    EXPECT_EQ(p.Respostas(2).size(), 4u);
    EXPECT_EQ(p.Texto("SELECT circuito_calculado FROM circuito WHERE circuito_sequencial=1"), "0");
    // The failure is also written to ZEL.LOG under CCaracteristicas::Replace.
    EXPECT_NE(zeltest::ReadFile(p.dir.File("ZEL.LOG")).find("CCaracteristicas::Replace"), std::string::npos);
}

TEST_F(Gravar, FalhaNaEdicaoDesfazODispositivoJaLimpo)
{
    p.Circuito(1, 0, "C1", 13, 3, 5, "dispositivo_protecao_codigo=4");
    p.Sql("INSERT INTO circuito_x_tabela_selecao VALUES(1,1,1),(1,4,1),(1,12,1),(1,13,1)");
    // The edit deletes the stored answers before rewriting them. Aborting that delete undoes the
    // device already cleared and the new voltage, and Editar's fallback Cancel returns IDCANCEL.
    p.Sql("CREATE TRIGGER falha BEFORE DELETE ON circuito_x_tabela_selecao BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_EQ(Editar(1, {1, 1, 1, 1}, [](DialogDriver& d) { Put(d, IDC_TENSAO_FASE_FASE, "400"); }), IDCANCEL);
    EXPECT_EQ(p.Texto("SELECT dispositivo_protecao_codigo FROM circuito"), "4");
    EXPECT_EQ(p.Texto("SELECT circuito_tensao_fase_fase FROM circuito"), "380");
    EXPECT_EQ(p.Respostas(1).size(), 4u);
}

TEST_F(Gravar, InvalidarCalculoPaisMarcaSoOsAncestrais)
{
    p.Circuito(1, 0, "A");
    p.Circuito(2, 1, "B");
    p.Circuito(3, 2, "C");
    p.Circuito(4, 3, "D");
    p.Circuito(5, 2, "E");
    // Only the ancestors 2 and 1 change. Circuit 3 itself, its child 4 and its sibling 5 stay at
    // -1, giving "0,0,-1,-1,-1".
    EXPECT_TRUE(Invalidar_calculo_pais(3));
    EXPECT_EQ(p.Texto("SELECT group_concat(circuito_calculado) FROM (SELECT circuito_calculado FROM circuito "
                      "ORDER BY circuito_sequencial)"),
              "0,0,-1,-1,-1");
    EXPECT_TRUE(Invalidar_calculo_pais(1)) << "a top-level circuit has no ancestor";
    EXPECT_TRUE(Invalidar_calculo_pais(99)) << "nor has a key with no row";

    // A damaged file whose parents loop: reported, nothing changed.
    p.Sql("UPDATE circuito SET circuito_calculado=-1");
    // Parents now loop 1→4→3→2→1. The call returns false with one message, and no row is marked,
    // so marking is all or nothing.
    p.Sql("UPDATE circuito SET circuito_sequencial_pai=4 WHERE circuito_sequencial=1");
    EXPECT_FALSE(Invalidar_calculo_pais(3));
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_NE(p.host.messages[0].text.find("danificada"), std::string::npos);
    EXPECT_EQ(p.Contar("SELECT * FROM circuito WHERE circuito_calculado=0"), 0);
}

}  // namespace

namespace {

TEST_F(Gravar, OkFazOTrabalhoPendenteDaListaQueTemOFoco)
{
    // A cable chosen and OK clicked at once: the click takes the focus from the list first, and its
    // confirmation (cable code, temperature and section lists) runs before the save.
    p.Circuito(1, 0, "C1");
    p.Sql("INSERT INTO circuito_x_tabela_selecao VALUES(1,1,1),(1,4,1),(1,12,1),(1,13,1)");
    const std::string cabo4 = p.ColunaCatalogo("SELECT cabo_descricao FROM cabo WHERE cabo_codigo=4")[0];
    // Five answers are queued for this edit.
    EXPECT_EQ(Editar(1, {1, 1, 1, 1, 1},
                     [&](DialogDriver& d) {
                         d.Focus(IDC_CABO).Select(IDC_CABO, cabo4);
                         EXPECT_TRUE(d.Enabled(IDOK));
                         // The cable chosen in the list is not applied while the list keeps the
                         // focus.
                         EXPECT_EQ(dlg->m_nCaboCodigo, 5) << "not confirmed yet";
                     }),
              IDOK);
    EXPECT_EQ(p.Texto("SELECT cabo_codigo FROM circuito"), "4");
    // The cable's confirmation also set the ambient temperature, which is saved as 35.
    EXPECT_EQ(p.Texto("SELECT temperatura_ambiente FROM circuito"), "35");
}

TEST_F(Gravar, FalhaNumaMudancaDeFocoERelatadaDepoisDelaUmaVez)
{
    CCaracteristicas d0;
    d0.m_bInclusao = TRUE;
    // Open leaves the dialog running without a script, so the test can drive each step. It must be
    // closed with Close at the end.
    DialogDriver d = p.host.Open(d0);
    d.Select(IDC_MANEIRA_INSTALAR, kMetodo13);
    // Closing the catalogue makes the queries of the next focus handlers fail.
    p.catalogo.Close();
    d.Focus(IDC_SISTEMA);  // the method's confirmation and the system list both fail
    EXPECT_TRUE(p.host.messages.empty()) << "no message box from a focus handler";
    Put(d, IDC_CIRCUITO, "C1");
    // The failures from the focus change are reported once, by the next user action, and both
    // handlers are named in ZEL.LOG.
    EXPECT_EQ(p.host.messages.size(), 1u);
    const std::string log = zeltest::ReadFile(p.dir.File("ZEL.LOG"));
    EXPECT_NE(log.find("CCaracteristicas::OnKillfocusManeiraInstalar(1)"), std::string::npos) << log;
    EXPECT_NE(log.find("CCaracteristicas::OnSetfocusSistema(2)"), std::string::npos) << log;
    EXPECT_FALSE(d.Ended());
    p.host.Close(d0);
}

}  // namespace

namespace {

// A catalogue copy with a damaged grouping tree: the node under the arrangement answer 1 leads back to the
// tree's root (a loop), and answer 2 leads to a node that does not exist.
class CatalogoDanificado : public Gravar {
protected:
    // The catalogue is closed before copying so the file can be copied, then the edited copy in
    // the project directory is opened in its place.
    void SetUp() override
    {
        p.catalogo.Close();
        const std::string copia = p.dir.File("ZelBt01.zel");
        std::filesystem::copy_file(p.Catalogo(), copia);
        zeltest::RunSql(copia,
                        "UPDATE referencia_agrupamento SET referencia_agrupamento_proximo_codigo=11 "
                        "WHERE referencia_agrupamento_codigo=1;"
                        "UPDATE referencia_agrupamento SET referencia_agrupamento_proximo_codigo=999 "
                        "WHERE referencia_agrupamento_codigo=11 AND tabela_selecao_sequencial=2;");
        p.catalogo.Open(copia, false, true);
    }
};

TEST_F(CatalogoDanificado, UmLacoNaArvoreERelatadoENaoTrava)
{
    // The loop is reported with one message and logged from EditarOutrasvariaveis. No question
    // repeats, and the answers up to question 13 are still saved.
    EXPECT_EQ(Incluir(0, "C1", {1, 1, 1, 5}), IDOK);
    EXPECT_EQ(Codigos(asked), (std::vector<int>{1, 4, 12, 13}));
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_NE(zeltest::ReadFile(p.dir.File("ZEL.LOG")).find("CCaracteristicas::EditarOutrasvariaveis(4)"),
              std::string::npos);
    EXPECT_EQ(p.Respostas(1), (Respostas{{1, 1}, {4, 1}, {12, 1}, {13, 5}}));
}

TEST_F(CatalogoDanificado, UmNoInexistenteTerminaOCaminho)
{
    // A node that does not exist ends the path after question 12 without any message, and the
    // three answers given are saved.
    EXPECT_EQ(Incluir(0, "C1", {1, 1, 2}), IDOK);
    EXPECT_EQ(Codigos(asked), (std::vector<int>{1, 4, 12}));
    EXPECT_TRUE(p.host.messages.empty());
    EXPECT_EQ(p.Respostas(1), (Respostas{{1, 1}, {4, 1}, {12, 2}}));
}

}  // namespace
