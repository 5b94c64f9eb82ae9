/*
 * Keeps the selected-circuit provider and the company-file path as function-local statics, built
 * on first use. The scoped setter installs a fixed-circuit provider and restores the previous one
 * when it is destroyed, so nested scopes unwind in reverse order.
 */
#include "CircuitoSelecionadoComum.h"

#include <utility>

namespace zeldlg {
namespace {

CircuitoProvider& Provider()
{
    static CircuitoProvider provider;
    return provider;
}

std::string& CompanyFile()
{
    static std::string path = "empresa.zel";
    return path;
}

}  // namespace

CircuitoProvider SetCircuitoSelecionadoProvider(CircuitoProvider provider)
{
    return std::exchange(Provider(), std::move(provider));
}

short GetCircuitoSelecionado()
{
    const CircuitoProvider& provider = Provider();
    // An empty provider answers 0.
    return provider ? provider() : 0;
}

ScopedCircuitoSelecionado::ScopedCircuitoSelecionado(short circuito)
    : m_previous(SetCircuitoSelecionadoProvider([circuito] { return circuito; }))
{
}

ScopedCircuitoSelecionado::~ScopedCircuitoSelecionado()
{
    SetCircuitoSelecionadoProvider(std::move(m_previous));
}

void SetCompanyFile(const std::string& path)
{
    CompanyFile() = path;
}

const std::string& GetCompanyFile()
{
    return CompanyFile();
}

}  // namespace zeldlg
