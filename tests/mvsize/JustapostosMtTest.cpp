// M11: single-core cables laid touching in a flat row take the touching-flat reactance of the R/X table (its
// UC columns), not the trefoil one (UT): the conductors' geometric mean distance is 2^(1/3) De against De.
//
// Every case: cable 1 (EPR 90 C copper), 8,7/15 kV, 300 A, 13.8 kV, pf 0.9 (sin 0.43589), 3700 m, 2 %
// allowed, 10 kA for 0.25 s (S_min 35.2 mm2), one circuit (grouping 1.00), kt 1.00 (20 C in soil, 30 C in
// air), kr 1.00 (2.5 K.m/W). Drop per ohm/km of (X sin + R cos): 3.7 x sqrt(3) x 300 / 138 = 13.9317 %.
// R/X table (data/reference/nbr14039/tabela_cabos_R_X_xc_por_classe_60Hz.csv), 8,7/15 kV, 90 C:
//   touching flat (UC): 240 mm2 R 0.099, X 0.136 -> (0.05928 + 0.0891) x 13.9317 = 2.0672 % > 2 %;
//                       300 mm2 R 0.080, X 0.132 -> (0.05754 + 0.0720) x 13.9317 = 1.8047 %;
//   trefoil (UT):       240 mm2 R 0.099, X 0.118 -> (0.05144 + 0.0891) x 13.9317 = 1.9579 %.
// So every touching-flat layout needs 300 mm2 by voltage drop, where the trefoil reactance passed 240 mm2.

#include "MvTestSupport.h"

#include "SqlValue.h"

#include <gtest/gtest.h>

using namespace mvsize;

using mvtest::Ambiente;
using mvtest::Circuito;

namespace {

struct Caso {
    const char* nome;
    int maneira, disposicao, temperatura;
    short secao;
    BYTE criterio;
    const char* R;
    const char* X;
    float queda;
};

}  // namespace

TEST(JustapostosMt, ReatanciaDosCabosJustapostosNaHorizontal)
{
    using mvsize::CRITERIO_CAPACIDADE;
    using mvsize::CRITERIO_QUEDA;
    const Caso casos[] = {
        // Directly buried (H), where the trefoil reactance passed 240 mm2: capacity (Tabela 28) 185 mm2 293 A no,
        // 240 mm2 334 A.
        {"enterrados justapostos", 5, 3, 20, 300, CRITERIO_QUEDA, "0.0800 ohm/km", "0.1320 ohm/km", 1.8047f},
        // Duct bank, cables touching in one duct (F2): 185 mm2 301 A carries 300 A; its drop is 2.4551 %.
        {"banco de dutos justapostos", 4, 3, 20, 300, CRITERIO_QUEDA, "0.0800 ohm/km", "0.1320 ohm/km", 1.8047f},
        // Closed trench (C): 120 mm2 328 A.
        {"canaleta justapostos", 2, 3, 20, 300, CRITERIO_QUEDA, "0.0800 ohm/km", "0.1320 ohm/km", 1.8047f},
        // Trays (A1): 95 mm2 332 A.
        {"bandeja justapostos", 1, 3, 30, 300, CRITERIO_QUEDA, "0.0800 ohm/km", "0.1320 ohm/km", 1.8047f},
        // Conduit in air (E), where the second arrangement is touching flat: 150 mm2 330 A.
        {"eletroduto ao ar justapostos", 3, 2, 30, 300, CRITERIO_QUEDA, "0.0800 ohm/km", "0.1320 ohm/km", 1.8047f},
        // Trefoil keeps the trefoil reactance: 240 mm2 by capacity, 1.9579 % allowed.
        {"enterrados em trifolio", 5, 2, 20, 240, CRITERIO_CAPACIDADE, "0.0990 ohm/km", "0.1180 ohm/km", 1.9579f},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Ambiente a;
        Circuito c;
        c.maneira = caso.maneira;
        c.disposicao = caso.disposicao;
        c.temperatura = caso.temperatura;
        c.corrente = 300;
        c.L = 3700;
        c.quedaMaxima = 2;
        if (caso.maneira == 1) {  // one horizontal tray, one trefoil group
            c.bandejas = 1;
            c.ternas = 1;
        } else if (caso.maneira == 2 || caso.maneira == 3) {  // no circuits counted: no grouping table
            c.ternas = 0;
        }
        a.Inserir(c);
        const auto r = a.Calcular(1);
        ASSERT_TRUE(r.ok) << r.erro;
        EXPECT_EQ(r.n, 1);
        EXPECT_EQ(r.S, caso.secao);
        EXPECT_EQ(r.criterio, caso.criterio);
        EXPECT_NEAR(r.queda, caso.queda, 0.0005);
        const auto linhas = a.Linhas(1);
        EXPECT_EQ(mvtest::Valor(linhas, "Resistência máxima em corrente alternada:"), caso.R);
        EXPECT_EQ(mvtest::Valor(linhas, "Reatância indutiva:"), caso.X);
        EXPECT_EQ(mvtest::Valor(linhas, "Queda de tensão efetiva:"), FormatC("%7.4f %%", static_cast<double>(caso.queda)));
    }
}
