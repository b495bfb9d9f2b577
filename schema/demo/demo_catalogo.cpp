/*
 * Writes the unit-of-measure and product catalogue tables, then the procurement committees with
 * their members, and builds the small document bodies stored with committee acts. GravaCatalogo
 * works only from fixed tables and Produtos(). GravaComissoes draws dates, ordinances and members
 * from the Aleatorio it is given, so its output depends on that generator's state. It returns the
 * committees, numbered from 1 across all entities, to the caller.
 */
#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_licitacao.h"
#include "schema/demo/demo_nomes.h"

#include <set>

namespace {

// Each row holds the internal code, the description and the court code. A null court code is
// written as a NULL SIGLA_TCE.
const char* const kUnidades[][3] = {
    {"UNID", "UNIDADE", "UN"}, {"KG", "QUILOGRAMA", "KG"},     {"LT", "LITRO", "L"},
    {"MT", "METRO", "M"},      {"M2", "METRO QUADRADO", "M2"}, {"M3", "METRO CÚBICO", "M3"},
    {"CX", "CAIXA", "CX"},     {"PCT", "PACOTE", "PAC"},       {"RESMA", "RESMA", "PAC"},
    {"GL", "GALÃO", "GAL"},    {"SC", "SACO", "SC"},           {"HORA", "HORA", "H"},
    {"MES", "MÊS", "MES"},     {"SERV", "SERVIÇO", "SER"},     {"FR", "FRASCO", "FR"},
    {"PAR", "PAR", "PAR"},     {"TON", "TONELADA", "T"},       {"KIT", "KIT", "KIT"},
    {"ROLO", "ROLO", "RL"},    {"DZ", "DÚZIA", "DZ"},          {"BD", "BALDE", nullptr},
    {"FD", "FARDO", nullptr},  // not yet related to a court code
};

}  // namespace

void GravaCatalogo(Gravador& g)
{
    for (const auto& u : kUnidades)
        g.linha("CADUNIMEDIDA", {"SIGLA", "DESCRICAO", "SIGLA_TCE"},
                {u[0], QString::fromUtf8(u[1]), u[2] ? QVariant(QString::fromLatin1(u[2])) : Nulo()});
    for (const Produto& p : Produtos())
        g.linha("CADEST", {"CADPRO", "DISC1", "UNID1", "TIPOPRO"},
                {p.codigo, p.descricao, p.unidade,
                 p.natureza == Natureza::Servicos || p.natureza == Natureza::Obras ? QStringLiteral("S")
                                                                                   : QStringLiteral("M")});
}

std::vector<Comissao> GravaComissoes(Municipio& m, Gravador& g, Aleatorio& a)
{
    // Only staff whose cargo equals CargoServidor() can be drawn as committee members.
    std::vector<const Credor*> servidores;
    for (const Credor& c : m.credores)
        if (c.papel == Credor::Papel::Servidor && c.cargo == CargoServidor())
            servidores.push_back(&c);
    std::vector<Comissao> comissoes;
    // Each entity gets 1 + registros(1) committees. With registros(1) = 2 that is three: k=0 is
    // typed P, k=1 (odd, so a pregão) is typed G, and k=2 is typed E.
    const qint64 porEntidade = 1 + m.ex.registros(1);
    for (const Entidade& e : m.entidades)
        for (qint64 k = 0; k < porEntidade; ++k) {
            const bool pregao = k % 2 == 1;
            const Comissao c{int(comissoes.size()) + 1, e.codigo, pregao};
            // Days are capped at 28 so that any month drawn gives a valid date. Committees are
            // dated in the year before the exercise.
            const QDate data(m.ex.ano - 1, a.entre(1, 12), a.entre(1, 28));
            // The ordinance is a random number, a slash and the year of the committee date.
            const QString portaria = QStringLiteral("%1/%2").arg(a.entre(10, 999)).arg(data.year());
            // The appointment period runs from the committee date to two years later.
            g.linha("COMISSAO",
                    {"CODCOMISS", "DATA", "TIPO", "PORTARIA", "DT_INI_PI", "DT_FIM_PI", "ARQDIGITAL",
                     "TPARQDIGITAL"},
                    {c.codigo, data,
                     pregao   ? QStringLiteral("G")
                     : k == 0 ? QStringLiteral("P")
                              : QStringLiteral("E"),
                     portaria, data, data.addYears(2),
                     DocumentoDigital(QStringLiteral("PORTARIA DE NOMEAÇÃO DA COMISSÃO ") + portaria),
                     QStringLiteral("pdf")});
            const QStringList cargos =
                pregao ? QStringList{QStringLiteral("Pregoeiro"), QStringLiteral("Equipe de Apoio"),
                                     QStringLiteral("Equipe de Apoio")}
                       : QStringList{QStringLiteral("Presidente"), QStringLiteral("Membro"),
                                     QStringLiteral("Secretario"), QStringLiteral("Suplente")};
            // A server drawn twice for the same committee is skipped, not redrawn, so a committee
            // can end with fewer members than cargos.
            std::set<int> usados;
            for (const QString& cargo : cargos) {
                const Credor* s = servidores[size_t(a.entre(0, int(servidores.size()) - 1))];
                if (!usados.insert(s->codif).second)
                    continue;
                g.linha(
                    "MEMBROS", {"CODCOMISS", "CPF", "CARGO", "CARGOTP", "CARGO_ENTIDADE"},
                    {c.codigo, s->insmf, cargo,
                     a.chance(800) ? QStringLiteral("Servidor Efetivo") : QStringLiteral("Cargo Comissão"),
                     a.chance(500) ? QStringLiteral("AGENTE ADMINISTRATIVO")
                                   : QStringLiteral("ASSISTENTE ADMINISTRATIVO")});
            }
            comissoes.push_back(c);
        }
    return comissoes;
}

// Wraps the title between a PDF header line and an end-of-file marker.
QByteArray DocumentoDigital(const QString& titulo)
{
    return QByteArrayLiteral("%PDF-1.4\n% documento digitalizado\n") + titulo.toUtf8() +
           QByteArrayLiteral("\n%%EOF\n");
}
