#include "schema/demo/demo_modelo.h"

#include <stdexcept>

const Entidade& Municipio::entidade(int codigo) const
{
    for (const Entidade& e : entidades)
        if (e.codigo == codigo)
            return e;
    throw std::logic_error("demo: unknown entity");
}

// Fichas and creditors are numbered from 1 in the order they were made.
const Ficha& Municipio::ficha(int numero) const
{
    return fichas.at(size_t(numero - 1));
}

Ficha& Municipio::ficha(int numero)
{
    return fichas.at(size_t(numero - 1));
}

const Credor& Municipio::credor(int codif) const
{
    return credores.at(size_t(codif - 1));
}

std::vector<const ContaBancaria*> Municipio::contasDe(int empresa, int recurso) const
{
    std::vector<const ContaBancaria*> r;
    for (const ContaBancaria& c : contas)
        if (c.empresa == empresa && c.recurso == recurso && c.movimento)
            r.push_back(&c);
    if (r.empty())  // a resource without an account of its own is kept with the free resource
        for (const ContaBancaria& c : contas)
            if (c.empresa == empresa && c.recurso == 0 && c.movimento)
                r.push_back(&c);
    if (r.empty())
        throw std::logic_error("demo: entity without bank account");
    return r;
}
