#pragma once
// Feedback for long work: what is being done and how far it is ("circuito k de n"), kept on screen while the
// work runs on the one user-interface thread, with the window painted meanwhile, and the user's request to
// stop. The window host shows it; without a host nothing is shown and the work runs as it would.

#include <chrono>
#include <functional>
#include <string>

class IProgressService {
public:
    virtual ~IProgressService() = default;
    // Work of total steps begins; title names it.
    virtual void Begin(const std::string& title, long total) = 0;
    // done of total steps are done; text says where the work is. False: the user asked to stop.
    virtual bool Update(long done, const std::string& text) = 0;
    virtual void End() = 0;
    // How often a step is passed on: a few times a second keeps a window current at no cost to the work.
    virtual std::chrono::milliseconds Interval() const { return std::chrono::milliseconds{100}; }
};

// One piece of long work on the context's progress service, from its construction to its destruction.
// Steps are passed on as often as the service asks (Interval), so that telling them costs the work nothing.
class CProgresso {
public:
    CProgresso(const std::string& titulo, long total);
    ~CProgresso();
    CProgresso(const CProgresso&) = delete;
    CProgresso& operator=(const CProgresso&) = delete;

    // feitos of the total steps are done; texto gives what is shown (called only when it is). False: the
    // user asked to stop (and every later call says so too).
    bool Passo(long feitos, const std::function<std::string()>& texto);
    bool Interrompido() const { return m_interrompido; }

private:
    IProgressService* m_servico;
    long m_total;
    bool m_interrompido = false;
    std::chrono::steady_clock::time_point m_proximo;
};
