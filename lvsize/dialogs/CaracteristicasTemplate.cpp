/*
 * Builds dialog 148 "Dados do circuito" as a grid template and hands out one shared copy. Campo
 * puts a label, an input and an optional unit on one row of a two-sided grid. Numero makes the
 * right-aligned masked number boxes with their rule text. MakeCaracteristicas lays out the code
 * and the three lists across the top, then the circuit fields on the left and the harmonics,
 * imposed values and soil on the right. The voltage-drop group, the two options and the load
 * checkboxes come after, then OK and Cancel. CaracteristicasTemplate builds it once and returns
 * that object on every call.
 */
#include "CaracteristicasTemplate.h"

#include "CaracteristicasIds.h"

namespace lvsize {

using namespace car;

namespace {

// Two columns of fields: label, box and unit at columns 0-2 (left) or 3-5 (right).
void Campo(std::vector<ControlTemplate>& c, int row, int col, const std::string& label, ControlTemplate box,
           const std::string& unit = "", int labelId = IDC_STATIC, int unitId = IDC_STATIC)
{
    c.push_back(Label(label, row, col, labelId));
    // The box keeps its own id, mask and width, but Campo moves it. The row and column that the
    // factory call gave it, often 0, 0, are replaced by the field's row and the column after the
    // label.
    c.push_back(box.At(row, col + 1));
    // A unit label is added when there is unit text or when a unit id is given. For example, the
    // harmonics field gets its "%" label with IDC_UNIDADE_HARMONICAS. The demand factor field,
    // with neither, gets no third cell.
    if (!unit.empty() || unitId != IDC_STATIC)
        c.push_back(Label(unit, row, col + 2, unitId));
}

// A number field and what it accepts (its tooltip while the dialog shows it invalid).
ControlTemplate Numero(int id, const std::string& mask, const char* rule = "", int width = 8)
{
    // The position 0, 0 is only a placeholder: Campo or a later At() sets the real cell.
    return MaskedEdit(id, mask, 0, 0).Rule(rule).Width(width).Style(tmpl::AlignRight);
}

const char* const kFaseNeutro = "Maior que 0 V e, quando o sistema usa as duas tensões, menor que a tensão fase-fase.";

DialogTemplate MakeCaracteristicas()
{
    DialogTemplate t{IDD_CARACTERISTICAS, "Dados do circuito", {}};
    t.width = 333;
    t.height = 270;
    auto& c = t.controls;

    c.push_back(Label("&Circuito:", 0, 0));
    c.push_back(MaskedEdit(IDC_CIRCUITO, "", 0, 1).Rule("Dê um código ao circuito.").MaxLength(20).Width(22).Span(2));
    c.push_back(Label("Maneira de insta&lar:", 1, 0));
    c.push_back(DropList(IDC_MANEIRA_INSTALAR, 1, 1).Sorted().Width(72).Span(5).Style(tmpl::Expand));
    c.push_back(Label("&Sistema:", 2, 0));
    c.push_back(DropList(IDC_SISTEMA, 2, 1).Sorted().Width(44).Span(5));
    c.push_back(Label("C&abo:", 3, 0));
    c.push_back(DropList(IDC_CABO, 3, 1).Width(56).Span(5));

    // Left column: the circuit itself.
    Campo(c, 4, 0, "C&omprimento :", Numero(IDC_COMPRIMENTO, "#####.#", "Maior que 0 m."), "m");
    Campo(c, 5, 0, "&Temperatura ambiente:", DropList(IDC_TEMPERATURA, 0, 0).Sorted().Width(6), "°C");
    Campo(c, 6, 0, "Tensão &fase-fase:", Numero(IDC_TENSAO_FASE_FASE, "###", "Maior que a tensão fase-neutro."), "V", IDC_LABEL_TENSAO_FASE_FASE, IDC_UNIDADE_TENSAO_FASE_FASE);
    Campo(c, 7, 0, "Tensão fase-&neutro:", Numero(IDC_TENSAO_FASE_NEUTRO, "###.##", kFaseNeutro), "V",
          IDC_LABEL_TENSAO_FASE_NEUTRO, IDC_UNIDADE_TENSAO_FASE_NEUTRO);
    Campo(c, 8, 0, "Fator de &demanda:", Numero(IDC_FATOR_DEMANDA, "#.##", "Maior que 0 e no máximo 1."));
    Campo(c, 9, 0, "Fator de agrupamento :", Numero(IDC_FATOR_AGRUPAMENTO, "#.##", "De 0 (automático) a 1."));
    Campo(c, 10, 0, "Co&rrente curto circuito :",
          Numero(IDC_CORRENTE_CC, "###.#", "Maior que 0 kA, com até uma casa decimal.").DigitsOnly(), "kA");
    Campo(c, 11, 0, "S&eção mínima:", Numero(IDC_SECAO_MINIMA, "###.##", "Maior que 0 mm²."), "mm²");
    // The help list goes in the right half of row 11, because Campo already took columns 0-2 of
    // that row for the minimum section.
    c.push_back(DropList(IDC_SECAO_MINIMA_AJUDA, 11, 3).Sorted().Width(40).Span(3));

    // Right column: harmonics, imposed values, soil.
    Campo(c, 4, 3, "Possui Harmonicos?", DropList(IDC_POSSUI_HARMONICOS, 0, 0).Width(11), "",
          IDC_LABEL_POSSUI_HARMONICOS);
    Campo(c, 5, 3, "Conteúdo de &harmônicas:", Numero(IDC_HARMONICAS, "###", "De 0 a 100 %."), "%",
          IDC_LABEL_HARMONICAS, IDC_UNIDADE_HARMONICAS);
    Campo(c, 6, 3, "Nº de condutores por fase :", Numero(IDC_NUMERO_CONDUTORES, "##"));
    Campo(c, 7, 3, "Seção nominal do condutor :", DropList(IDC_SECAO_IMPOSTA, 0, 0).Width(8), "mm²");
    Campo(c, 8, 3, "Resisti&v. térmica solo :", DropList(IDC_RESISTIVIDADE, 0, 0).Sorted().Width(6), "K.m/W",
          IDC_LABEL_RESISTIVIDADE, IDC_UNIDADE_RESISTIVIDADE);
    // Shown only for buried methods (the temperature-correction type decides).
    for (auto& control : c)
        if (control.id == IDC_LABEL_RESISTIVIDADE || control.id == IDC_RESISTIVIDADE ||
            control.id == IDC_UNIDADE_RESISTIVIDADE)
            control.HiddenAtStart();

    // The group spans all six columns from row 12. The controls marked In(IDC_GRUPO_QUEDA) count
    // their rows and columns from inside the group, so their row 0 and row 1 are the group's two
    // lines.
    c.push_back(GroupBox(IDC_GRUPO_QUEDA, "Queda de tensão máxima admitida (%)", 12, 0).Span(6));
    c.push_back(Label("Do circuito :", 0, 0).In(IDC_GRUPO_QUEDA));
    c.push_back(Numero(IDC_QUEDA_REGIME, "##.#", "Maior que 0 %.", 6).At(0, 1).In(IDC_GRUPO_QUEDA));
    c.push_back(Label("Desde a origem :", 0, 2).In(IDC_GRUPO_QUEDA));
    // The two "desde a origem" boxes start disabled and have no rule text, so the user reads them
    // there but does not type them.
    c.push_back(Numero(IDC_QUEDA_REGIME_ORIGEM, "###.#", "", 6).At(0, 3).In(IDC_GRUPO_QUEDA).DisabledAtStart());
    c.push_back(Label("Do circuito na &partida :", 1, 0).In(IDC_GRUPO_QUEDA));
    c.push_back(Numero(IDC_QUEDA_PARTIDA, "##.#", "Maior que 0 % quando o circuito contém motores.", 6)
                    .At(1, 1)
                    .In(IDC_GRUPO_QUEDA));
    c.push_back(Label("Desde a origem na partida :", 1, 2).In(IDC_GRUPO_QUEDA));
    c.push_back(Numero(IDC_QUEDA_PARTIDA_ORIGEM, "###.#", "", 6).At(1, 3).In(IDC_GRUPO_QUEDA).DisabledAtStart());

    // In the right column's free rows, which keeps the dialog inside a 768-pixel screen.
    c.push_back(CheckBox(IDC_DISPENSAR_CONTATO_INDIRETO, "Dispensar contatos &indiretos", 9, 3).Span(3));
    c.push_back(CheckBox(IDC_DISPENSAR_SOBRECARGA, "Dispensar so&brecarga", 10, 3).Span(3));
    c.push_back(CheckBox(IDC_CONTEM_CARGA, "Circuito contém car&ga(s) não motor", 14, 0).Span(3));
    c.push_back(CheckBox(IDC_CONTEM_MOTOR, "Circuito contém &motor(es)", 14, 3).Span(3));

    c.push_back(OkButton());
    c.push_back(CancelButton());
    return t;
}

}  // namespace

const DialogTemplate& CaracteristicasTemplate()
{
    // A function-local static is built on the first call, and C++ makes that first build
    // thread-safe. Each later call returns the same object without building it again.
    static const DialogTemplate t = MakeCaracteristicas();
    return t;
}

}  // namespace lvsize
