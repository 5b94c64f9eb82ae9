// M12: the conductor's short-circuit withstand S = I x sqrt(t) / K is the adiabatic formula of NBR 14039
// (6.2.6.1.2 of the 2021 text), which holds for durations up to 5 s. A file holding a longer duration stops
// the sizing with a message naming the limit; 5 s itself is sized.

#include "MvTestSupport.h"

#include <gtest/gtest.h>

using namespace mvsize;

using mvtest::Ambiente;
using mvtest::Circuito;

TEST(TempoCurtoMt, AcimaDe5sNaoDimensiona)
{
    const struct {
        float tempo;
        short secao;  // 0: refused
        const char* mensagem;
    } casos[] = {
        // The default circuit (200 A on H, 95 mm2 by capacity), 10 kA, Cu 90 C, K = 142 (Tabela 42):
        // 5 s: S_min = 10000 x sqrt(5) / 142 = 157.5 mm2 -> trunc 157 -> 185 mm2 by short circuit.
        {5.0f, 185, ""},
        // 6 s: 10000 x sqrt(6) / 142 = 172.5 mm2 would give 185 mm2 too, by a formula that no longer holds.
        {6.0f, 0,
         "Tempo da corrente de curto-circuito no condutor de 6 s acima de 5 s: a fórmula adiabática da NBR 14039 "
         "(6.2.6.1.2) vale até 5 s.\nEditar o circuito e informar um tempo de até 5 s."},
        {5.5f, 0,
         "Tempo da corrente de curto-circuito no condutor de 5.5 s acima de 5 s: a fórmula adiabática da NBR 14039 "
         "(6.2.6.1.2) vale até 5 s.\nEditar o circuito e informar um tempo de até 5 s."},
        // The largest value the field's mask "####.####" takes.
        {9999.9999f, 0,
         "Tempo da corrente de curto-circuito no condutor de 10000 s acima de 5 s: a fórmula adiabática da NBR "
         "14039 (6.2.6.1.2) vale até 5 s.\nEditar o circuito e informar um tempo de até 5 s."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tempo);
        Ambiente a;
        Circuito c;
        c.tempoCurto = caso.tempo;
        a.Inserir(c);
        const auto r = a.Calcular(1);
        if (caso.secao > 0) {
            ASSERT_TRUE(r.ok) << r.erro;
            EXPECT_EQ(r.S, caso.secao);
            EXPECT_EQ(r.criterio, mvsize::CRITERIO_CURTO);
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.erro, caso.mensagem);
        EXPECT_TRUE(a.Linhas(1).empty());
        EXPECT_EQ(a.Coluna(1, "circuito_calculado"), "0");
    }
}
