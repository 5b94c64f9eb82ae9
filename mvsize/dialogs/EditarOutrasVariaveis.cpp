// The cable-layout questions asked on OK: a small state machine over the catalogue's selection tables,
// keyed by the question in hand, that fills the six layout bytes and, for some methods, the number of
// conductors per phase.
#include "CaracteristicasMt.h"
#include "SelecaoDadosMt.h"

#include "AppContext.h"
#include "DaoException.h"
#include "DaoRecordsetManual.h"
#include "Document.h"
#include "ErrorReporter.h"
#include "SqlValue.h"

namespace mvsize {

using namespace mvcar;

namespace {

// The table of NBR 14039:2005/Em1:2021 the catalogue's tray factors come from: single-core trefoil groups
// (spaced single-core by analogy), or three-core cables.
int TabelaAgrupamento(const std::array<BYTE, 6>& d)
{
    // Only a cable type of 1 selects table 34; any other byte, 0 included, gives 35.
    return d[kTipoCabo] == 1 ? 34 : 35;
}

}  // namespace

// Opens the selection list on the given table; a cancel yields 0, which the caller takes as
// abandoning the whole question run.
BYTE CCaracteristicas::Perguntar(BYTE tabela)
{
    CSelecao_dados dlg;
    dlg.m_nTabelaSelecaoCodigo = tabela;
    dlg.m_nLinhaAtual = 1;
    if (dlg.DoModal() != IDOK)
        return 0;
    return dlg.m_nLinhaEscolhida;
}

void CCaracteristicas::DefinirCondutores(int n)
{
    m_numeroCondutores.SetValue(static_cast<float>(n));
}

// Reloads the stored answers, presets the bytes the method fixes, then asks questions until no
// byte is 255; a cancel returns FALSE, bytes partly answered.
BOOL CCaracteristicas::EditarOutrasvariaveis()
{
    // 1. The stored answers, carried along to the save.
    m_respostas.clear();
    try {
        CProjectDocument* doc = GetActiveProjectDocument();
        CDaoRecordsetManual rs(doc ? doc->m_pDatabase : nullptr, dbOpenSnapshot,
                               FormatC("SELECT * FROM circuito_x_tabela_selecao WHERE circuito_sequencial=%i",
                                       static_cast<int>(m_nCircuitoSequencial))
                                   .c_str());
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CTabela_selecao r;
            rs.GetFieldByte("tabela_selecao_codigo", r.m_tabela_selecao_codigo);
            rs.GetFieldByte("tabela_selecao_sequencial", r.m_tabela_selecao_sequencial);
            m_respostas.push_back(r);
        }
    } catch (CDaoException& e) {
        // A read failure is reported but not fatal: the questions still run, and m_respostas keeps
        // the rows read before the error.
        ReportError("CCaracteristicas::EditarOutrasvariaveis(1)", &e);
    }

    // 2. Every run starts unanswered.
    auto& d = m_disposicao;
    d.fill(kNaoRespondido);
    BYTE pergunta = 0;
    switch (m_nManeiraInstalarCodigo) {
    case 1:
        pergunta = 40;
        break;
    case 2:
    case 3:
        pergunta = m_nManeiraInstalarCodigo == 2 ? 70 : 60;
        // Methods 2 and 3 leave only cable type and, for single-core, arrangement open; the rest
        // is fixed.
        d[kNumeroTernas] = 0;
        d[kNumeroBandejas] = 0;
        d[kEspacamentoCabosTernas] = 0;
        d[kOrientacao] = 1;
        break;
    case 4:
    case 5:
    case 6:
        // Methods 4, 5 and 6 start at tables 50, 80 and 90 and leave cable type, arrangement and
        // trefoils to be asked.
        pergunta = m_nManeiraInstalarCodigo == 4 ? 50 : m_nManeiraInstalarCodigo == 5 ? 80 : 90;
        d[kNumeroBandejas] = 0;
        d[kEspacamentoCabosTernas] = 0;
        d[kOrientacao] = 1;
        break;
    default:
        // No catalogue method has another code; a circuit that names one has no layout to ask about.
        d.fill(0);
        return TRUE;
    }

    auto completo = [&d] {
        for (BYTE b : d)
            if (b == kNaoRespondido)
                return false;
        return true;
    };

    // 3-4. One question per turn until all six bytes are set.
    while (!completo()) {
        const BYTE a = Perguntar(pergunta);
        if (a == 0)
            return FALSE;
        // A table that sets the last open byte needs no successor; if a byte were still 255, the
        // same table would be asked again.
        BYTE proxima = pergunta;
        switch (pergunta) {
        case 40:
            d[kTipoCabo] = a;
            // Single-core (1) goes on to arrangement table 41; any other type has no arrangement,
            // so it becomes 0 and orientation is asked next.
            if (a == 1) {
                proxima = 41;
            } else {
                d[kDisposicaoDosCabos] = 0;
                proxima = 45;
            }
            break;
        case 41:
            d[kDisposicaoDosCabos] = a;
            proxima = 45;
            break;
        case 45:
            d[kOrientacao] = a;
            // Orientation 1 asks the number of trays (44); any other has none and, unless a count
            // was typed, shows Autom.
            if (a == 1) {
                proxima = 44;
            } else {
                d[kNumeroBandejas] = 0;
                if (!m_bCondutoresDigitados)
                    m_numeroCondutores.SetWindowText("Autom.");
                proxima = d[kTipoCabo] == 1 ? 42 : 43;
            }
            break;
        case 44:
            d[kNumeroBandejas] = a == 4 ? 6 : a;
            proxima = d[kTipoCabo] == 1 ? 42 : 43;
            break;
        case 42:
            d[kNumeroTernas] = a;
            // Otherwise spacing is 0, all six bytes are set and the loop ends before table 46 is
            // shown.
            if (d[kDisposicaoDosCabos] != 1)
                d[kEspacamentoCabosTernas] = 0;
            proxima = 46;
            break;
        case 43:
            d[kNumeroTernas] = a == 4 ? 6 : a == 5 ? 9 : a;
            proxima = 46;
            break;
        case 46:
            d[kEspacamentoCabosTernas] = a;
            break;
        case 50:
        case 80:
        case 90:
            d[kTipoCabo] = a;
            if (a == 1) {
                // Single-core goes to 51, 81 or 91; otherwise arrangement is 0 and 53, 83 or 93
                // asks the trefoils.
                proxima = static_cast<BYTE>(pergunta + 1);
            } else {
                d[kDisposicaoDosCabos] = 0;
                proxima = static_cast<BYTE>(pergunta + 3);
            }
            break;
        case 51:
        case 81:
        case 91:
            d[kDisposicaoDosCabos] = a;
            // From 51, 81 or 91, arrangement 1 leads to 52, 82 or 92 and any other to 53, 83 or
            // 93.
            proxima = static_cast<BYTE>(a == 1 ? pergunta + 1 : pergunta + 2);
            break;
        case 52:
        case 53:
        case 92:
        case 93:
            d[kNumeroTernas] = a;
            // Methods 4 and 6 also copy the trefoil count into conductors per phase; method 5 only
            // stores it.
            DefinirCondutores(a);
            break;
        case 82:
        case 83:
            d[kNumeroTernas] = a;
            break;
        case 60:
        case 70:
            d[kTipoCabo] = a;
            // Only single-core asks arrangement 61 or 71; any other type sets it to 0, which
            // completes the bytes.
            if (a == 1)
                proxima = static_cast<BYTE>(pergunta + 1);
            else
                d[kDisposicaoDosCabos] = 0;
            break;
        case 61:
        case 71:
            d[kDisposicaoDosCabos] = a;
            break;
        default:
            break;
        }
        pergunta = proxima;
    }

    // 5. What the answers fix.
    if (m_nManeiraInstalarCodigo == 1) {
        const int tabela = TabelaAgrupamento(d);
        std::string texto;
        if (d[kOrientacao] == 1) {
            // Conductors per phase are trays times trefoils, e.g. 2 trays of 3 trefoils give 6.
            const int produto = d[kNumeroBandejas] * d[kNumeroTernas];
            DefinirCondutores(produto);
            texto = FormatC("Você selecionou %i bandeja(s) e %i terna(s) por bandeja! \nem função disso o sistema "
                            "assumirá %i condutores por fase \n \nO fator de agrupamento atenderá a tabela %i da NBR "
                            "14039:2005/Em1:2021",
                            static_cast<int>(d[kNumeroBandejas]), static_cast<int>(d[kNumeroTernas]), produto, tabela);
        } else {
            DefinirCondutores(d[kNumeroTernas]);
            texto = FormatC("Você selecionou %i terna(s) para uma instalação Vertical! \nem função disso o sistema "
                            "assumirá %i condutores por fase \n \nO fator de agrupamento atenderá a tabela %i da NBR "
                            "14039:2005/Em1:2021",
                            static_cast<int>(d[kNumeroTernas]), static_cast<int>(d[kNumeroTernas]), tabela);
        }
        AfxMessageBox(texto, MB_OK | MB_ICONINFORMATION);
    } else if (m_nManeiraInstalarCodigo == 2 && m_fatorAgrupamento.GetValue() == 0.0f) {
        // For method 2, only a grouping factor of 0 (automatic) forces one conductor per phase; a
        // typed factor leaves the box alone.
        DefinirCondutores(1);
        AfxMessageBox("A NBR 14039:2005 para Canaletas preve 1 Condutor por fase e fator de correção de agrupamento "
                      "igual a 1. \nPor esse motivo o sistema assumirá fator de correção de agrupamento igual a 1 e "
                      "numero de condutores por fase igual a 1\n \nCaso queira um dimensionamento mais preciso "
                      "determine o número de Condutores por Fase e Fator de Agrupamento e digite-os na tela de Dados "
                      "do circuito",
                      MB_OK | MB_ICONINFORMATION);
    }
    // m_respostas is returned as read, never rebuilt from the new answers; the new layout lives
    // only in m_disposicao.
    return TRUE;
}

}  // namespace mvsize
