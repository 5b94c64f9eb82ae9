/*
 * Gives the shared economic-sizing dialog Mvsize's rules: which hour counts pass, and the UPDATE
 * statements that store or clear a circuit's economic data.
 */
#include "DimensionamentoEconomicoMt.h"

#include "SqlValue.h"
#include "ValidityColors.h"

namespace mvsize {

CDimensionamento_economico::CDimensionamento_economico(CWnd* pParent)
    : CDimensionamentoEconomicoComum(zel::ui::kMvsizeInvalidBackground, pParent)
{
}

// 8760 h and more are accepted.
bool CDimensionamento_economico::HorasValidas(float horas) const
{
    // Any positive count passes; zero and negative hours are refused.
    return horas > 0;
}

std::string CDimensionamento_economico::SqlGravar(int horas, int custo, int anos, double tarifa, short circuito) const
{
    // Only this circuit's flag is cleared; the printf widths pad short numbers but never cut
    // longer ones.
    return FormatC("UPDATE circuito SET circuito_calculado=0,circuito_horas_ano_funcionamento=%4i,"
                   "circuito_custo_instalacao_cabo=%5i,circuito_numero_anos=%2i,"
                   "circuito_tarifa_energia=%7.4f WHERE circuito_sequencial=%i",
                   horas, custo, anos, tarifa, circuito);
}

std::string CDimensionamento_economico::SqlDispensar(short circuito) const
{
    // All four economic fields go back to 0.
    return FormatC("UPDATE circuito SET circuito_calculado=0,circuito_horas_ano_funcionamento=0,"
                   "circuito_custo_instalacao_cabo=0,circuito_numero_anos=0,circuito_tarifa_energia=0 "
                   "WHERE circuito_sequencial=%i",
                   circuito);
}

}  // namespace mvsize
