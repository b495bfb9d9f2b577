#pragma once

class Conexao;

// The explicit transaction of a connection for the length of a block. When the
// connection has none, the guard starts one and owns it: confirma() commits it
// and leaving the block without confirma() (an exception, an early return)
// rolls it back. When a transaction is already running, the guard adopts it
// and leaves commit and rollback to whoever started it, so blocks that save in
// one transaction nest inside a larger one.
class TransacaoGuarda {
public:
    explicit TransacaoGuarda(Conexao& conexao);
    ~TransacaoGuarda();  // rolls back an own transaction not committed; never throws
    TransacaoGuarda(const TransacaoGuarda&) = delete;
    TransacaoGuarda& operator=(const TransacaoGuarda&) = delete;

    // Commits an own transaction (nothing for an adopted one). When the commit
    // fails the transaction stays open and the destructor rolls it back.
    void confirma();
    // Rolls an own transaction back now, for callers that go on using the
    // connection after giving the work up (nothing for an adopted one).
    void desfaz();

    // The guard started the transaction, rather than adopting a running one.
    bool propria() const { return propria_; }

private:
    Conexao& conexao_;
    bool propria_;
    bool pendente_;  // own transaction neither committed nor rolled back yet
};
