#include "Progress.h"

#include "AppContext.h"

CProgresso::CProgresso(const std::string& titulo, long total)
    : m_servico(AppContext().progress), m_total(total), m_proximo(std::chrono::steady_clock::now())
{
    if (m_servico)
        m_servico->Begin(titulo, total);
}

CProgresso::~CProgresso()
{
    if (m_servico)
        m_servico->End();
}

bool CProgresso::Passo(long feitos, const std::function<std::string()>& texto)
{
    if (m_interrompido)
        return false;
    if (!m_servico)
        return true;
    const auto agora = std::chrono::steady_clock::now();
    if (agora < m_proximo && feitos < m_total)
        return true;
    m_proximo = agora + m_servico->Interval();
    m_interrompido = !m_servico->Update(feitos, texto());
    return !m_interrompido;
}
