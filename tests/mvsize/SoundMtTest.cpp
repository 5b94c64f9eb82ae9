// The engine's answers where a careless implementation would lose data or report a wrong result.

#include "MvTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mvsize;

using mvtest::Ambiente;
using mvtest::Circuito;

// A circuit row that cannot be read whole is not sized with the part that was read. The project lacks
// orientacao (the last column read), so neither the layout's end nor the cable's material and temperature
// are read; the catalogue copy holds rows for that partial data (material "", 0 C), on which a sizing
// that went on would succeed.
TEST(SoundMt, FalhaNaConstrucaoNaoDimensiona)
{
    Ambiente a("INSERT INTO fator_correcao_temperatura VALUES(2,1,20,0,1.0);"
               "INSERT INTO capacidade_corrente_NBR_14039 SELECT '',0,faixa_tensao,metodo_instalacao,seccao_condutor,"
               "capacidade_corrente FROM capacidade_corrente_NBR_14039 WHERE material_condutor='CU' AND "
               "temperatura_condutor=90;"
               "INSERT INTO fator_agrupamento_NBR_14039 VALUES('H',1,0,0,1,1,1);");
    a.Inserir(Circuito{});
    a.Sql("ALTER TABLE circuito RENAME COLUMN orientacao TO orientacao_antiga");
    const auto r = a.Calcular(1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erro, "Database Error");
    EXPECT_TRUE(a.Linhas(1).empty());
    EXPECT_EQ(a.mensagens.shown.size(), 1u);  // the failure was reported
}

// A sub-circuit whose current cannot be read would leave the parent sized for less than its load. The
// child's key 70000 does not fit the 16-bit key the engine reads it as, so its own row is not found.
TEST(SoundMt, FalhaNaCorrenteDosFilhosNaoDimensiona)
{
    Ambiente a;
    a.Inserir(Circuito{});
    Circuito filho;
    filho.seq = 2;
    filho.pai = 1;
    filho.codigo = "F";
    a.Inserir(filho);
    a.Sql("UPDATE circuito SET circuito_sequencial=70000 WHERE circuito_sequencial=2");
    const auto r = a.Calcular(1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erro, "Database Error");
    EXPECT_TRUE(a.Linhas(1).empty());
}

// A damaged file whose parent links form a loop ends with a database failure, not a stack overflow.
TEST(SoundMt, CicloNaArvoreTermina)
{
    Ambiente a;
    a.Inserir(Circuito{});
    Circuito f2;
    f2.seq = 2;
    f2.pai = 1;
    f2.codigo = "F2";
    a.Inserir(f2);
    Circuito f3 = f2;
    f3.seq = 3;
    f3.pai = 2;
    f3.codigo = "F3";
    a.Inserir(f3);
    a.Sql("UPDATE circuito SET circuito_sequencial_pai=3 WHERE circuito_sequencial=2");
    const auto r = a.Calcular(2);  // 2 -> 3 -> 2 ...
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erro, "Database Error");
}

// After the short-circuit raise the criteria re-run; they must not end below S_min per conductor.
// 1000 A on H with the factor imposed at 1.00, Icc 115 kA, 1 s: S_min = 115000 / 142 = 809.9 mm2.
// Capacity (Tabela 28, H): n = 3, 333.3 A per conductor: 240 mm2 334 A fits, 185 mm2 293 A does not ->
// 3 x 240 = 720 < 809.9 mm2. Raise: n = trunc(809.9 / 500) + 1 = 2, S = trunc(404.9) = 404 -> 500 mm2; the
// capacity at n = 2 (500 A > 440 A) moves to n = 3 with no lower bound -> 3 x 240 again, still short.
// Raised again at n = 3: trunc(269.9) = 269 -> 300 mm2 (370 A >= 333.3 A) -> 3 x 300 = 900 mm2.
TEST(SoundMt, CurtoCircuitoVerificadoAposReexecucao)
{
    Ambiente a;
    Circuito c;
    c.corrente = 1000;
    c.agrupamento = 1;
    c.icc = 115;
    c.tempoCurto = 1;
    c.L = 100;
    a.Inserir(c);
    const auto r = a.Calcular(1);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(r.n, 3);
    EXPECT_EQ(r.S, 300);
    EXPECT_EQ(r.criterio, mvsize::CRITERIO_CURTO);
    EXPECT_GE(r.n * r.S, 809.9);
}

// Method 5 spaced (reference I), 2 circuits: kg(I) = 0.90 up to 95 mm2, 0.76 above (Tab. 41, 200 mm).
// 150 A: capacity gives 70 mm2 (150 / 0.90 = 166.7 <= 187 A; 50 mm2 154 A no). The drop (20 cm columns,
// pf 0.9, 1 km, k = sqrt(3) x 150 / 138 = 1.8827) is 0.6686 % at 95 mm2 (R 0.247, X 0.3047) and 0.5748 %
// at 120 mm2 (R 0.196, X 0.2957): with 0.6 % allowed S = 120. The capacity re-run stops when it reaches
// 95 mm2 below S; the factor used and reported is that of 120 mm2, 0.76: 249 A x 0.76 = 189 A.
TEST(SoundMt, FatorDeAgrupamentoDaSecaoEscolhida)
{
    Ambiente a;
    Circuito c;
    c.disposicao = 1;
    c.ternas = 2;
    c.corrente = 150;
    c.quedaMaxima = 0.6f;
    a.Inserir(c);
    const auto r = a.Calcular(1);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(r.S, 120);
    EXPECT_EQ(r.criterio, mvsize::CRITERIO_QUEDA);
    EXPECT_FLOAT_EQ(r.kg, 0.76f);
    const auto linhas = a.Linhas(1);
    EXPECT_EQ(mvtest::Valor(linhas, "Fator de correção de agrupamento:"), "0.76");
    EXPECT_EQ(mvtest::Valor(linhas, "Capacidade de condução de corrente:"), "1 x  189 A");
    EXPECT_EQ(mvtest::Valor(linhas, "Queda de tensão efetiva:"), " 0.5748 %");
}

// A design current equal to a tabled capacity is carried by that section. The phasor sum of one current,
// in single precision, lands a unit in the last place above it (125 A at pf 0.9 sums to 125.0000076 A),
// which once took the next section. Directly buried trefoil (H), Tabela 28 of NBR 14039:2005/Em1:2021 (Cu,
// 90 C): 25 mm2 105 A, 35 mm2 125 A, 50 mm2 147 A, 95 mm2 211 A, 120 mm2 238 A, 150 mm2 262 A; one circuit
// (kg 1.00, Tabela 40), soil at 20 C (kt 1.00, Tabela 31) and 2.5 K.m/W (kr 1.00, Tabela 32). 100 m and
// 5 kA for 0.25 s (S_min = 5000 x 0.5 / 142 = 17.6 mm2) leave the capacity deciding.
TEST(SoundMt, CorrenteIgualACapacidadeTabelada)
{
    const struct {
        float corrente, fp;
        short secao;
        const char* capacidade;
    } casos[] = {
        {125, 0.9f, 35, "1 x  125 A"},
        {238, 0.9f, 120, "1 x  238 A"},
        {211, 0.92f, 95, "1 x  211 A"},
        // A hair above the capacity is above it: the tolerance is no margin.
        {125.01f, 1, 50, "1 x  147 A"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.corrente);
        Ambiente a;
        Circuito c;
        c.corrente = k.corrente;
        c.fp = k.fp;
        c.L = 100;
        c.icc = 5;
        a.Inserir(c);
        const auto r = a.Calcular(1);
        ASSERT_TRUE(r.ok) << r.erro;
        EXPECT_EQ(r.S, k.secao);
        EXPECT_EQ(r.n, 1);
        EXPECT_EQ(r.criterio, mvsize::CRITERIO_CAPACIDADE);
        EXPECT_EQ(mvtest::Valor(a.Linhas(1), "Capacidade de condução de corrente:"), k.capacidade);
    }
}

// A drop row without values for the layout is no "0 %" candidate: with the 95 mm2 trefoil values
// missing, the circuit of CapacidadeEnterradoTrifolio takes 120 mm2 (drop 0.5850 % reported, of 120 mm2).
TEST(SoundMt, LinhaDeQuedaSemValoresNaoECandidata)
{
    Ambiente a("UPDATE queda_tensao_catalogo SET Trifolio_Rca=0, Trifolio_Xl=0 WHERE cabo=1 AND classe_tensao=3 "
               "AND secao=95;");
    a.Inserir(Circuito{});
    const auto r = a.Calcular(1);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(r.S, 120);
    // 1 km x (0.130 x 0.43589 + 0.196 x 0.9) x sqrt(3) x 200 / 138 = 0.5850 %
    EXPECT_NEAR(r.queda, 0.5850, 0.0005);
    EXPECT_GT(std::stod(a.Coluna(1, "circuito_queda_tensao_calculada")), 0.5);
}

// No nominal section above the quotient: "no larger section", not section 0. With the catalogue's secao
// table stopping at 35 mm2, the worked example 3 (S_min 49.8 mm2) goes to two conductors at the largest
// tabled section and the result withstands the short circuit.
TEST(SoundMt, SemSecaoMaiorNaoViraZero)
{
    Ambiente a("DELETE FROM secao WHERE secao_nominal>35;");
    Circuito c;
    c.maneira = 6;
    c.corrente = 41.84f;
    c.fp = 0.92f;
    c.L = 50;
    c.quedaMaxima = 3;
    c.temperatura = 30;
    c.icc = 10;
    c.tempoCurto = 0.5f;
    a.Inserir(c);
    const auto r = a.Calcular(1);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_GE(r.n * r.S, 49.8);
    EXPECT_EQ(r.n, 2);
    EXPECT_EQ(r.S, 500);
}

// A report line that cannot be written fails the calculation, and the previous lines and results stay.
TEST(SoundMt, FalhaAoGravarLinhasNaoESucesso)
{
    Ambiente a;
    a.Inserir(Circuito{});
    a.Sql("INSERT INTO circuito_impressao(circuito_sequencial,circuito_impressao_sequencial,tipo_dado_codigo,"
          "circuito_impressao_variavel,circuito_impressao_valor) VALUES(1,1,3,'anterior','mantida')");
    a.Sql("CREATE TRIGGER recusa BEFORE INSERT ON circuito_impressao WHEN NEW.circuito_impressao_variavel='Cabo:' "
          "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END;");
    const auto r = a.Calcular(1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erro, "Database Error");
    const auto linhas = a.Linhas(1);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].variavel, "anterior");
    EXPECT_EQ(a.Coluna(1, "circuito_calculado"), "0");
    EXPECT_FALSE(a.documento.IsModified());
}

// Economic section: 0 (no line) unless hours, years and cost are all above 0.
// 8760 h, 10 years, cost 100, tariff 0.25 at 200 A (kg = kt = 1, n = 1): a = 2.66 / sqrt(8760) = 0.028420,
// c = 0.937^10 = 0.52167, d = 0.69 / sqrt(1 - c) = 0.99767, e = 200 / (d x a) = 7053.7, f = sqrt(0.25 / 100)
// = 0.05 -> 352.7 -> 352 mm2 > 95: applies.
TEST(SoundMt, SecaoEconomica)
{
    struct Caso {
        int horas, anos, custo;
        float tarifa;
        std::string esperado;  // "" = no line
    };
    const std::vector<Caso> casos = {
        {8760, 10, 100, 0.25f, "  352.0 mm²"},
        {8760, 10, 0, 0.25f, ""},     // cost 0 would divide by zero
        {8760, 10, -5, 0.25f, ""},    // negative cost: square root of a negative
        {8760, 10, -100, -0.25f, ""}, // two negatives would pass for the 352 mm2 of the first case
        {8760, 0, 100, 0.25f, ""},    // no years: 1 - 0.937^0 = 0
        {0, 10, 100, 0.25f, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.horas * 1000 + caso.anos * 10 + caso.custo);
        Ambiente a;
        Circuito c;
        c.horas = caso.horas;
        c.anos = caso.anos;
        c.custo = caso.custo;
        c.tarifa = caso.tarifa;
        a.Inserir(c);
        ASSERT_TRUE(a.Calcular(1).ok);
        const auto linhas = a.Linhas(1);
        const std::string rotulo = "Seção total do condutor, critério econômico:";
        if (caso.esperado.empty())
            EXPECT_FALSE(mvtest::Tem(linhas, rotulo));
        else
            EXPECT_EQ(mvtest::Valor(linhas, rotulo), caso.esperado);
    }
}

// Texts are bound, not spliced: a catalogue description with an apostrophe is written as it stands.
TEST(SoundMt, DescricaoComApostrofo)
{
    Ambiente a("UPDATE cabo SET cabo_descricao='EPR 90 °C d''água; ]' WHERE cabo_codigo=1;");
    a.Inserir(Circuito{});
    const auto r = a.Calcular(1);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(mvtest::Valor(a.Linhas(1), "Cabo:"), "EPR 90 °C d'água; ]");
}

// A database failure inside the criteria's loops is reported once, and the calculation stops.
TEST(SoundMt, FalhaNoLacoRelatadaUmaVez)
{
    // Every walk would read the missing column again, once per conductor count.
    Ambiente a("ALTER TABLE capacidade_corrente_NBR_14039 RENAME COLUMN capacidade_corrente TO capacidade;");
    a.Inserir(Circuito{});
    const auto r = a.Calcular(1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erro, "Database Error");
    EXPECT_EQ(a.mensagens.shown.size(), 1u);
}

// The drop asks for more than the capacity rows reach: with 0.22 % allowed over 1 km only 630 mm2 serves one
// conductor (trefoil, 8,7/15 kV, 200 A: 0.2132 %; 500 mm2 0.2379 %), but the capacity rows stop at 500, so
// its re-run goes on to two conductors at a small section. That pair must meet the drop too: halved per
// conductor, 150 mm2 gives 0.5004 / 2 = 0.2502 % and 185 mm2 0.4238 / 2 = 0.2119 % -> 2 x 185 mm2.
TEST(SoundMt, QuedaReverificadaComMaisCondutores)
{
    Ambiente a;
    Circuito c;
    c.quedaMaxima = 0.22f;
    a.Inserir(c);
    const auto r = a.Calcular(1);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(r.n, 2);
    EXPECT_EQ(r.S, 185);
    EXPECT_EQ(r.criterio, mvsize::CRITERIO_QUEDA);
    EXPECT_NEAR(r.queda, 0.2119, 0.0005);
    EXPECT_EQ(mvtest::Valor(a.Linhas(1), "Seção nominal dos condutores:"), "2 x 185 mm²");
}

// The 8,7/15 kV cable is made from 25 mm2: its drop rows start there. 40 A buried (H, Tab. 28: 10 mm2 64 A)
// fits 10 mm2, and the drop walk, meeting no row over the limit (25 mm2: R 0.927, X 0.166 ohm/km, pf 0.9,
// 1 km: 0.4552 %), lifts S to the cable's smallest section. The voltage drop decided nothing: the report must
// not name it. Short circuit: 1 kA x sqrt(0.25) / 142 = 3.5 mm2.
TEST(SoundMt, MenorSecaoDoCaboNaoEDecididaPelaQueda)
{
    Ambiente a;
    Circuito c;
    c.corrente = 40;
    c.icc = 1;
    a.Inserir(c);
    const auto r = a.Calcular(1);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(r.n, 1);
    EXPECT_EQ(r.S, 25);
    EXPECT_EQ(r.criterio, mvsize::CRITERIO_CAPACIDADE);
    EXPECT_NEAR(r.queda, 0.4552, 0.0005);
    EXPECT_EQ(mvtest::Valor(a.Linhas(1), "Critério de dimensionamento:"), "Capacidade de corrente");
}
