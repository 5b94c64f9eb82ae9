// M10: duct banks (NBR 14039:2005/Em1:2021 letters F2 and G2) take the soil-resistivity factor of Tabela 32
// for the circuit's resistivity, as the other buried methods do, and the report prints the factor used.
//
// Every case: method 4 "Banco de dutos enterrado", cable 1 (EPR 90 C copper), 8,7/15 kV, 13.8 kV, pf 0.9,
// 1000 m, 5 % allowed, 10 kA for 0.25 s (S_min = 10000 x 0.5 / 142 = 35.2 mm2), soil at 20 C (kt 1.00,
// Tabela 31). Tabela 28 (Cu, 90 C): F2 150 mm2 269 A, 185 mm2 301 A, 240 mm2 345 A; G2 150 mm2 292 A,
// 185 mm2 324 A, 240 mm2 366 A. Grouping, one duct or one set of ducts: F2 1.00 (Tabela 37), G2 0.99 up to
// 95 mm2 and 0.94 above (Tabela 39, bank of 4 ducts). Tabela 32: 1.0 K.m/W F2 1.14, G2 1.15; F2 and G2 alike
// at 1.5 K.m/W 1.09, 2.5 K.m/W 1.00, 3.0 K.m/W 0.94.

#include "MvTestSupport.h"

#include "SqlValue.h"

#include <gtest/gtest.h>

using namespace mvsize;

using mvtest::Ambiente;
using mvtest::Circuito;

namespace {

struct Caso {
    const char* nome;
    int tipoCabo, disposicao;
    float corrente, resistividade;
    short secao;
    const char* kr;          // the report's factor line
    const char* capacidade;  // Iz x kg x kt x kr
};

}  // namespace

TEST(BancoDeDutosMt, FatorDaResistividadeDoSolo)
{
    const Caso casos[] = {
        // Trefoil in one duct (F2) in a 3.0 K.m/W soil, undersized without the factor: 300 / 0.94 = 319.1 A:
        // 185 mm2 (301 A) no, 240 mm2 (345 A) yes -> 240 mm2, 345 x 0.94 = 324.3 A. Without the factor:
        // 185 mm2, loaded to 106 %.
        {"F2 trifolio 3.0", 1, 2, 300, 3.0f, 240, "0.94", "1 x  324 A"},
        // One cable per duct (G2): 300 / (0.94 x 0.94) = 339.5 A: 185 mm2 (324 A) no, 240 mm2 (366 A)
        // yes -> 240 mm2, 366 x 0.94 x 0.94 = 323.4 A. Without the factor: 300 / 0.94 = 319.1 -> 185 mm2.
        {"G2 um cabo por duto 3.0", 1, 1, 300, 3.0f, 240, "0.94", "1 x  323 A"},
        // A soil better than the reference gives a factor above 1: 320 / 1.09 = 293.6 A -> 185 mm2 (301 A),
        // 150 mm2 (269 A) no; 301 x 1.09 = 328.1 A. Without the factor: 320 > 301 -> 240 mm2.
        {"F2 trifolio 1.5", 1, 2, 320, 1.5f, 185, "1.09", "1 x  328 A"},
        // 330 / (0.94 x 1.15) = 305.3 A -> 185 mm2 (324 A), 150 mm2 (292 A) no; 324 x 0.94 x 1.15 = 350.2 A.
        // Without the factor: 330 / 0.94 = 351.1 A -> 240 mm2.
        {"G2 um cabo por duto 1.0", 1, 1, 330, 1.0f, 185, "1.15", "1 x  350 A"},
        // Three-core cables in the bank (F2) at the reference 2.5 K.m/W: factor 1.00, printed; 300 A -> 185 mm2.
        {"F2 tripolar 2.5", 2, 0, 300, 2.5f, 185, "1.00", "1 x  301 A"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Ambiente a;
        Circuito c;
        c.maneira = 4;
        c.tipoCabo = caso.tipoCabo;
        c.disposicao = caso.disposicao;
        c.corrente = caso.corrente;
        c.resistividade = caso.resistividade;
        a.Inserir(c);
        const auto r = a.Calcular(1);
        ASSERT_TRUE(r.ok) << r.erro;
        EXPECT_EQ(r.n, 1);
        EXPECT_EQ(r.S, caso.secao);
        EXPECT_EQ(r.criterio, mvsize::CRITERIO_CAPACIDADE);
        const auto linhas = a.Linhas(1);
        EXPECT_EQ(mvtest::Valor(linhas, "Resistividade térmica do solo:"), FormatC("%1.1f", static_cast<double>(caso.resistividade)));
        EXPECT_EQ(mvtest::Valor(linhas, "Fator correção de resistividade térmica do Solo:"), caso.kr);
        EXPECT_EQ(mvtest::Valor(linhas, "Capacidade de condução de corrente:"), caso.capacidade);
    }
}
