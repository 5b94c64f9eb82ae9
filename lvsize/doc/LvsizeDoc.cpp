#include "LvsizeDoc.h"

namespace lvsize {

// The project tables a save carries over, in the order they are written; projeto last.
CLvsizeDoc::CLvsizeDoc()
    : CSizingDoc(Formato{"CLvsizeDoc",
                         kTituloSemNome,
                         {"circuito", "circuito_x_tabela_selecao", "carga", "motor", "circuito_impressao"},
                         false,
                         "Lvsize"})
{
}

}  // namespace lvsize
