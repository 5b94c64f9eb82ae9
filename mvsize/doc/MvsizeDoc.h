#pragma once
// One open Mvsize project: the sizing programs' project document (CSizingDoc) with Mvsize's title, error
// locations and tables. The projeto row is saved first, then the circuit tables (no loads or motors).

#include "SizingDoc.h"

namespace mvsize {

class CMvsizeDoc : public CSizingDoc {
public:
    static constexpr const char* kTituloSemNome = "Projeto_MVSIZE_sem_nome";

    CMvsizeDoc()
        : CSizingDoc(Formato{"CMvsizeDoc",
                             kTituloSemNome,
                             {"circuito", "circuito_x_tabela_selecao", "circuito_impressao"},
                             true,
                             "Mvsize"})
    {
    }
};

}  // namespace mvsize
