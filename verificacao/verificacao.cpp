#include "verificacao/verificacao.h"

#include "format/funcoes.h"
#include "verificacao/cruzamentos.h"
#include "verificacao/layout.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>

// --- Reading ----------------------------------------------------------------

namespace {

// Delivered files reach hundreds of megabytes: they are read in large blocks
// straight into one buffer, and the lines are cut from it without a copy.
constexpr qsizetype kBloco = qsizetype(4) << 20;

}  // namespace

LeitorLinhas::LeitorLinhas(const QString& caminho) : arquivo_(caminho)
{
    // Unbuffered: the device's own buffer would only copy every byte once more.
    abriu_ = arquivo_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    fimArquivo_ = !abriu_;
}

QString LeitorLinhas::erro() const
{
    return abriu_ && !falhou_ ? QString() : arquivo_.errorString();
}

void LeitorLinhas::enche()
{
    const qsizetype resta = buffer_.size() - pos_;
    if (pos_ > 0) {
        if (resta > 0)
            std::memmove(buffer_.data(), buffer_.constData() + pos_, size_t(resta));
        pos_ = 0;
    }
    buffer_.resize(resta + kBloco);
    const qint64 lidos = arquivo_.read(buffer_.data() + resta, kBloco);
    if (lidos < 0)
        falhou_ = true;
    if (lidos <= 0)
        fimArquivo_ = true;
    buffer_.resize(resta + std::max<qint64>(lidos, 0));
}

bool LeitorLinhas::proxima(QByteArrayView& linha)
{
    for (;;) {
        const char* inicio = buffer_.constData() + pos_;
        const qsizetype resta = buffer_.size() - pos_;
        const void* lf = resta > 0 ? std::memchr(inicio, '\n', size_t(resta)) : nullptr;
        if (lf) {
            qsizetype n = static_cast<const char*>(lf) - inicio;
            pos_ += n + 1;
            crlf_ = n > 0 && inicio[n - 1] == '\r';
            if (crlf_)
                --n;
            semFim_ = false;
            ++numero_;
            linha = QByteArrayView(inicio, n);
            return true;
        }
        if (fimArquivo_) {
            if (resta == 0) {
                linha = QByteArrayView();
                return false;
            }
            // The last line, without a break after it.
            pos_ = buffer_.size();
            crlf_ = false;
            semFim_ = true;
            ++numero_;
            linha = QByteArrayView(inicio, resta);
            return true;
        }
        enche();
    }
}

bool LeitorLinhas::proxima(QByteArray& linha)
{
    QByteArrayView v;
    if (!proxima(v))
        return false;
    linha.resize(v.size());
    if (!v.isEmpty())
        std::memcpy(linha.data(), v.data(), size_t(v.size()));
    return true;
}

// --- Findings ---------------------------------------------------------------

namespace {

// Every kind of finding the check makes, with its level.
struct TipoAchado {
    const char* tipo;
    Nivel nivel;
};

constexpr TipoAchado kTipos[] = {
    // The court cannot read the file as laid out.
    {"arquivo", Nivel::Erro},      // cannot be opened or read, empty, no file of the system in the folder
    {"cabecalho", Nivel::Erro},    // header of the wrong width or fields, bad CNPJ, date, count
    {"finalizador", Nivel::Erro},  // trailer missing, malformed, not last, followed by a break
    {"contagem", Nivel::Erro},     // the trailer's or header's count differs from the lines
    {"largura", Nivel::Erro},      // fixed-width line of the wrong width
    {"campos", Nivel::Erro},       // delimited line with the wrong number of fields
    {"tamanho", Nivel::Erro},      // delimited field longer than its layout allows
    {"digitos", Nivel::Erro},      // non-digits in a numeric field
    {"valor", Nivel::Erro},        // an amount not in the layout's form
    {"sinal", Nivel::Erro},        // a sign field that is neither "+" nor "-"
    {"data", Nivel::Erro},         // a bad date
    {"lista", Nivel::Erro},        // a code outside the layout's list
    {"fixo", Nivel::Erro},         // a constant field that differs
    {"brancos", Nivel::Erro},      // data where the layout has blanks
    {"codificacao", Nivel::Erro},  // a byte Windows-1252 leaves undefined
    {"quebra", Nivel::Erro},       // a line break inside a record, or lines not ended by CR LF
    // Worth a look, but sound data gives them too.
    {"controle", Nivel::Aviso},        // a control character (TAB ...) the text cleaning keeps; a field that
                                       // must hold something else reports its own error
    {"chave_liquidac", Nivel::Aviso},  // a liquidation's commitment not in EMPENHO, which leaves
                                       // out commitment rows of amount zero and LIQUIDAC does not
    {"liquidacao_pagament", Nivel::Aviso},  // a payment's liquidation not in LIQUIDAC: liquidated last
                                            // year, or numbered by another column
    {"licitacao_lc", Nivel::Aviso},         // a line's procurement not in LICITACAO
    {"saldo_conta", Nivel::Aviso},          // an account's closing balance does not follow its movement
    {"balancete_desigual", Nivel::Aviso},   // a trial balance's debits and credits differ
    {"bal_desp_total", Nivel::Aviso},       // the expense balance against the movement files
};

}  // namespace

Nivel NivelDoTipo(QLatin1StringView tipo)
{
    for (const TipoAchado& t : kTipos)
        if (tipo == QLatin1StringView(t.tipo))
            return t.nivel;
    return Nivel::Erro;
}

void Achados::registra(const char* tipo, const QString& arquivo, qint64 linha, const QString& texto)
{
    ++total_;
    const QLatin1StringView nome(tipo);
    auto t = std::find_if(porTipo_.begin(), porTipo_.end(), [&](const Tipo& x) { return x.nome == nome; });
    if (t == porTipo_.end())
        t = porTipo_.insert(porTipo_.end(), Tipo{QString(nome), NivelDoTipo(nome), 0});
    if (++t->n > limite_)
        return;
    listados_.push_back({t->nivel, linha > 0 ? arquivo + QLatin1Char(':') + QString::number(linha) +
                                                   QStringLiteral(": ") + texto
                                             : arquivo + QStringLiteral(": ") + texto});
}

bool Achados::listaria(const char* tipo) const
{
    return total(tipo) < limite_;
}

qint64 Achados::total(const char* tipo) const
{
    for (const Tipo& t : porTipo_)
        if (t.nome == QLatin1StringView(tipo))
            return t.n;
    return 0;
}

qint64 Achados::total(Nivel nivel) const
{
    qint64 n = 0;
    for (const Tipo& t : porTipo_)
        if (t.nivel == nivel)
            n += t.n;
    return n;
}

QStringList Achados::linhas() const
{
    return linhas(nullptr);
}

QStringList Achados::linhas(Nivel nivel) const
{
    return linhas(&nivel);
}

QStringList Achados::linhas(const Nivel* nivel) const
{
    QStringList r;
    for (const Listado& l : listados_)
        if (!nivel || l.nivel == *nivel)
            r << l.texto;
    for (const Tipo& t : porTipo_) {
        const qint64 resto = t.n - std::max(limite_, 0);
        if (resto > 0 && (!nivel || t.nivel == *nivel))
            r << (resto == 1 ? QStringLiteral("… e mais 1 achado do tipo %1").arg(t.nome)
                             : QStringLiteral("… e mais %1 achados do tipo %2").arg(resto).arg(t.nome));
    }
    return r;
}

// --- One file against its layout ---------------------------------------------

namespace {

// What a byte is, for the checks every line goes through.
enum ClasseByte : unsigned char {
    ByteBom = 0,
    ByteControle = 1,    // a control character: nothing of the kind belongs in a line
    ByteIndefinido = 2,  // one of the five bytes Windows-1252 leaves undefined
    ByteCr = 4,          // a CR not followed by LF: a line broken the wrong way
};

constexpr std::array<unsigned char, 256> kClasses = [] {
    std::array<unsigned char, 256> c{};
    for (int b = 0; b < 0x20; ++b)
        c[b] = ByteControle;
    c[0x7F] = ByteControle;
    c['\r'] = ByteCr;
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        c[b] = ByteIndefinido;
    return c;
}();

bool soDigitos(QByteArrayView v)
{
    if (v.isEmpty())
        return false;
    for (const char c : v)
        if (static_cast<unsigned char>(c - '0') > 9)
            return false;
    return true;
}

bool so(QByteArrayView v, char c)
{
    return std::all_of(v.begin(), v.end(), [c](char x) { return x == c; });
}

// The number the digits of v make (v holds digits only, at most 18).
qint64 inteiro(QByteArrayView v)
{
    qint64 n = 0;
    for (char c : v)
        n = n * 10 + (c - '0');
    return n;
}

int numero(QByteArrayView v)
{
    return int(inteiro(v));
}

// Every line may hold several dates: computed here rather than through a calendar object.
bool dataValida(int dia, int mes, int ano)
{
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1)
        return false;
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

// DDMMAAAA
bool dataCorrida(QByteArrayView v)
{
    return v.size() == 8 && soDigitos(v) &&
           dataValida(numero(v.first(2)), numero(v.sliced(2, 2)), numero(v.sliced(4)));
}

// DD/MM/AAAA
bool dataBarras(QByteArrayView v)
{
    return v.size() == 10 && v[2] == '/' && v[5] == '/' && soDigitos(v.first(2)) &&
           soDigitos(v.sliced(3, 2)) && soDigitos(v.sliced(6)) &&
           dataValida(numero(v.first(2)), numero(v.sliced(3, 2)), numero(v.sliced(6)));
}

QByteArrayView aparado(QByteArrayView v)
{
    while (!v.isEmpty() && v.front() == ' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return v;
}

// A value of the file as the findings quote it: decoded from the code page,
// control characters shown as "?" so a finding stays one line.
QString texto(QByteArrayView v)
{
    QStringDecoder decodifica("windows-1252");
    QString t = decodifica.isValid() ? decodifica(v) : QString::fromLatin1(v);
    for (QChar& c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return t;
}

QString entre(QByteArrayView v)
{
    return QLatin1Char('"') + texto(v) + QLatin1Char('"');
}

QString hex(unsigned char b)
{
    return QStringLiteral("0x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

constexpr QByteArrayView kFinalizador("FINALIZADOR");

// A field of the layout, ready for the per-line loop.
struct CampoPronto {
    const CampoLayout* campo;
    qsizetype pos;                    // fixed width: first column, from 0; delimited: field index, from 0
    qsizetype largura;                // fixed width: width; delimited: the most characters (0: no limit)
    std::vector<QByteArray> codigos;  // Lista, Fixo
    int soma = -1;                    // Valor: its place in the sums
    qsizetype sinal = -1;             // Valor: the column (field index) of its Sinal field, -1 none
};

class Verificador {
public:
    Verificador(const QString& caminho, const LayoutArquivo& layout, Sistema sistema, ResultadoVerificacao& r)
        : caminho_(caminho),
          arquivo_(QFileInfo(caminho).fileName()),
          layout_(layout),
          delimitado_(sistema == Sistema::Licitacon),
          r_(r)
    {
        preparaCampos();
    }

    void executa();

private:
    void preparaCampos();
    template <class Texto>
    void acha(const char* tipo, qint64 linha, Texto&& texto)
    {
        if (r_.achados.listaria(tipo))
            r_.achados.registra(tipo, arquivo_, linha, texto());
        else
            r_.achados.registra(tipo, arquivo_, linha, QString());
    }
    template <class Texto>
    void acha(const char* tipo, Texto&& texto)
    {
        acha(tipo, linha_, std::forward<Texto>(texto));
    }

    void confereBytes(QByteArrayView l);
    void confereQuebra(const LeitorLinhas& leitor);
    void cabecalhoFixo(QByteArrayView l);
    void cabecalhoDelimitado(QByteArrayView l);
    void detalheFixo(QByteArrayView l);
    void detalheDelimitado(QByteArrayView l);
    void confereCampo(const CampoPronto& c, QByteArrayView v);
    void somaValor(const CampoPronto& c, qint64 centavos, bool negativo);
    void confereFinalizador(qint64 detalhes);

    const QString& caminho_;
    const QString arquivo_;
    const LayoutArquivo& layout_;
    const bool delimitado_;
    ResultadoVerificacao& r_;

    std::vector<CampoPronto> campos_;
    std::vector<qint64> somas_;
    std::vector<qsizetype> separadores_;  // of the delimited line being checked
    QByteArrayView linhaAtual_;
    qint64 linha_ = 0;
    qint64 linhasSomadas_ = 0;
    QString entidade_;
    qint64 contagemCabecalho_ = -1;  // delimited: the lines the header states
    // Fixed width: the last line that starts as a trailer, as it was.
    qint64 linhaFinalizador_ = 0;
    QByteArray finalizador_;
    bool finalizadorComQuebra_ = false;
};

void Verificador::preparaCampos()
{
    for (const CampoLayout& c : layout_.campos) {
        CampoPronto p{&c, c.inicio - 1, c.largura, {}};
        if (c.conteudo == Conteudo::Lista && c.lista) {
            for (const QByteArray& codigo : QByteArray(c.lista).split('|'))
                p.codigos.push_back(codigo);
        } else if (c.conteudo == Conteudo::Fixo) {
            p.codigos.push_back(QByteArray(c.lista ? c.lista : ""));
        } else if (c.conteudo == Conteudo::Valor) {
            p.soma = int(somas_.size());
            somas_.push_back(0);
            // The sign of an amount is the Sinal field that starts where the amount ends.
            const int depois = delimitado_ ? c.inicio + 1 : c.inicio + c.largura;
            for (const CampoLayout& s : layout_.campos)
                if (s.conteudo == Conteudo::Sinal && s.inicio == depois)
                    p.sinal = s.inicio - 1;
        } else if (c.conteudo == Conteudo::Livre && (!delimitado_ || c.largura <= 0)) {
            continue;  // nothing to check in it
        }
        campos_.push_back(std::move(p));
    }
}

void Verificador::executa()
{
    LeitorLinhas leitor(caminho_);
    if (!leitor.abriu()) {
        acha("arquivo", 0,
             [&] { return QStringLiteral("não foi possível abrir o arquivo: %1").arg(leitor.erro()); });
        return;
    }
    qint64 detalhes = 0;
    QByteArrayView l;
    while (leitor.proxima(l)) {
        linha_ = leitor.numero();
        linhaAtual_ = l;
        confereBytes(l);
        if (linhaFinalizador_ > 0) {
            acha("finalizador", linhaFinalizador_,
                 [] { return QStringLiteral("finalizador antes do fim do arquivo"); });
            linhaFinalizador_ = 0;
        }
        if (linha_ == 1) {
            confereQuebra(leitor);
            if (delimitado_)
                cabecalhoDelimitado(l);
            else
                cabecalhoFixo(l);
            continue;
        }
        if (!delimitado_ && l.size() >= kFinalizador.size() && l.first(kFinalizador.size()) == kFinalizador) {
            // Checked once the end of the file shows whether it is the last line.
            linhaFinalizador_ = linha_;
            finalizador_ = l.toByteArray();
            finalizadorComQuebra_ = !leitor.semFim();
            continue;
        }
        confereQuebra(leitor);
        ++detalhes;
        if (delimitado_)
            detalheDelimitado(l);
        else
            detalheFixo(l);
    }
    const qint64 linhas = leitor.numero();
    if (!leitor.erro().isEmpty())
        acha("arquivo", 0, [&] { return QStringLiteral("erro de leitura: %1").arg(leitor.erro()); });
    else if (linhas == 0)
        acha("arquivo", 0, [] { return QStringLiteral("arquivo vazio, sem cabeçalho"); });

    if (!delimitado_ && linhas > 0)
        confereFinalizador(detalhes);
    if (delimitado_ && contagemCabecalho_ >= 0 && contagemCabecalho_ != linhas)
        acha("contagem", 1, [&] {
            return QStringLiteral("número de linhas do cabeçalho (%1) diferente das linhas do arquivo (%2)")
                .arg(contagemCabecalho_)
                .arg(linhas);
        });

    for (const CampoPronto& c : campos_) {
        if (c.soma < 0)
            continue;
        r_.totais.push_back({arquivo_, entidade_, QString::fromLatin1(c.campo->nome),
                             Decimal{somas_[size_t(c.soma)], 2}, linhasSomadas_});
    }
}

void Verificador::confereBytes(QByteArrayView l)
{
    // Eight bytes at a time: printable ASCII (0x20 to 0x7E), nearly all of a
    // file, passes without looking at each byte; only a word holding
    // anything else goes through the table.
    constexpr quint64 kUm = 0x0101010101010101ULL;
    constexpr quint64 kAlto = 0x8080808080808080ULL;
    unsigned char classes = 0;
    const char* p = l.data();
    const char* const fim = p + l.size();
    for (; fim - p >= 8; p += 8) {
        quint64 x;
        std::memcpy(&x, p, 8);
        const quint64 del = x ^ (kUm * 0x7F);
        const quint64 fora = (x | ((x - kUm * 0x20) & ~x) | ((del - kUm) & ~del)) & kAlto;
        if (fora)
            for (int i = 0; i < 8; ++i)
                classes |= kClasses[static_cast<unsigned char>(p[i])];
    }
    for (; p < fim; ++p)
        classes |= kClasses[static_cast<unsigned char>(*p)];
    if (classes == ByteBom)
        return;
    const auto primeiro = [&](unsigned char classe) {
        return std::find_if(l.begin(), l.end(),
                            [classe](char c) { return kClasses[static_cast<unsigned char>(c)] == classe; }) -
               l.begin();
    };
    if (classes & ByteIndefinido) {
        const qsizetype i = primeiro(ByteIndefinido);
        acha("codificacao", [&] {
            return QStringLiteral("byte %1 fora do Windows-1252 na coluna %2")
                .arg(hex(static_cast<unsigned char>(l[i])))
                .arg(i + 1);
        });
    }
    if (classes & ByteControle) {
        const qsizetype i = primeiro(ByteControle);
        acha("controle", [&] {
            return QStringLiteral("caractere de controle %1 na coluna %2")
                .arg(hex(static_cast<unsigned char>(l[i])))
                .arg(i + 1);
        });
    }
    if (classes & ByteCr) {
        const qsizetype i = primeiro(ByteCr);
        acha("quebra", [&] { return QStringLiteral("CR sem LF na coluna %1").arg(i + 1); });
    }
}

void Verificador::confereQuebra(const LeitorLinhas& leitor)
{
    if (leitor.crlf())
        return;
    if (leitor.semFim())
        acha("quebra", [] { return QStringLiteral("última linha sem CR LF"); });
    else
        acha("quebra", [] { return QStringLiteral("linha terminada em LF sem CR"); });
}

// CNPJ(14) "0101" year(4) date(8) date(8) name(80), and a remittance number(12)
// in the files sent with the journal.
void Verificador::cabecalhoFixo(QByteArrayView l)
{
    const QLatin1StringView item(layout_.item);
    const bool comRemessa = item.compare(QLatin1StringView("TCE_4111"), Qt::CaseInsensitive) == 0 ||
                            item.compare(QLatin1StringView("CADASTRO"), Qt::CaseInsensitive) == 0 ||
                            item.compare(QLatin1StringView("LEIAME"), Qt::CaseInsensitive) == 0;
    const qsizetype largura = comRemessa ? 130 : 118;
    if (l.size() != largura)
        acha("cabecalho", [&] {
            return QStringLiteral("cabeçalho com %1 caracteres (esperados %2)").arg(l.size()).arg(largura);
        });
    // Each part that the line reaches is checked, so a short name does not hide a bad CNPJ.
    const auto parte = [&](qsizetype inicio, qsizetype n) {
        return l.size() >= inicio + n ? l.sliced(inicio, n) : QByteArrayView();
    };
    const QByteArrayView cnpj = parte(0, 14);
    if (l.size() >= 14 && !soDigitos(cnpj))
        acha("cabecalho",
             [&] { return QStringLiteral("CNPJ do cabeçalho não numérico: %1").arg(entre(cnpj)); });
    const QByteArrayView fixo = parte(14, 4);
    if (l.size() >= 18 && fixo != QByteArrayView("0101"))
        acha("cabecalho", [&] {
            return QStringLiteral("cabeçalho sem \"0101\" nas colunas 15 a 18: %1").arg(entre(fixo));
        });
    const QByteArrayView ano = parte(18, 4);
    if (l.size() >= 22 && !soDigitos(ano))
        acha("cabecalho",
             [&] { return QStringLiteral("ano do cabeçalho não numérico: %1").arg(entre(ano)); });
    for (const qsizetype inicio : {22, 30}) {
        const QByteArrayView data = parte(inicio, 8);
        if (l.size() >= inicio + 8 && !dataCorrida(data))
            acha("cabecalho", [&] {
                return QStringLiteral("data do cabeçalho inválida nas colunas %1 a %2: %3")
                    .arg(inicio + 1)
                    .arg(inicio + 8)
                    .arg(entre(data));
            });
    }
    const QByteArrayView remessa = parte(118, 12);
    if (comRemessa && l.size() >= 130 && !soDigitos(remessa))
        acha("cabecalho", [&] {
            return QStringLiteral("número da remessa do cabeçalho não numérico: %1").arg(entre(remessa));
        });
    const QByteArrayView nome =
        l.size() > 38 ? l.sliced(38, std::min<qsizetype>(80, l.size() - 38)) : QByteArrayView();
    entidade_ = (texto(cnpj) + QLatin1Char(' ') + texto(nome).trimmed()).trimmed();
}

// CNPJ|01/01/yyyy|dd/mm/yyyy|dd/mm/yyyy|name|lines of the file
void Verificador::cabecalhoDelimitado(QByteArrayView l)
{
    std::vector<QByteArrayView> partes;
    for (qsizetype inicio = 0;;) {
        const qsizetype barra = l.indexOf('|', inicio);
        partes.push_back(l.sliced(inicio, (barra < 0 ? l.size() : barra) - inicio));
        if (barra < 0)
            break;
        inicio = barra + 1;
    }
    if (partes.size() != 6)
        acha("cabecalho", [&] {
            return QStringLiteral(
                       "cabeçalho com %1 campos (esperados 6: CNPJ, três datas, nome da entidade e número de "
                       "linhas)")
                .arg(partes.size());
        });
    if (partes[0].size() != 14 || !soDigitos(partes[0]))
        acha("cabecalho", [&] {
            return QStringLiteral("CNPJ do cabeçalho não tem 14 dígitos: %1").arg(entre(partes[0]));
        });
    // Which field is missing or extra is not known: the dates are read only from a whole header.
    for (size_t i = 1; i <= 3 && partes.size() == 6; ++i)
        if (!dataBarras(partes[i]))
            acha("cabecalho", [&] {
                return QStringLiteral("campo %1 do cabeçalho não é uma data válida (DD/MM/AAAA): %2")
                    .arg(i + 1)
                    .arg(entre(partes[i]));
            });
    if (partes.size() == 6) {
        if (soDigitos(partes[5]) && partes[5].size() <= 18)
            contagemCabecalho_ = inteiro(partes[5]);
        else
            acha("cabecalho", [&] {
                return QStringLiteral("número de linhas do cabeçalho não numérico: %1").arg(entre(partes[5]));
            });
    }
    entidade_ =
        (texto(partes[0]) + QLatin1Char(' ') + (partes.size() > 4 ? texto(partes[4]).trimmed() : QString()))
            .trimmed();
}

void Verificador::detalheFixo(QByteArrayView l)
{
    if (layout_.tamanho > 0 && l.size() != layout_.tamanho &&
        !(layout_.tamanhoAlternativo > 0 && l.size() == layout_.tamanhoAlternativo)) {
        acha("largura", [&] {
            return QStringLiteral("linha com %1 caracteres (esperados %2)")
                .arg(l.size())
                .arg(layout_.tamanho);
        });
        return;  // the fields would be read from the wrong columns
    }
    ++linhasSomadas_;
    for (const CampoPronto& c : campos_)
        if (c.pos >= 0 && c.pos + c.largura <= l.size())
            confereCampo(c, l.sliced(c.pos, c.largura));
}

void Verificador::detalheDelimitado(QByteArrayView l)
{
    separadores_.clear();
    for (const char *p = l.data(), *fim = l.data() + l.size();;) {
        const void* barra = p < fim ? std::memchr(p, '|', size_t(fim - p)) : nullptr;
        if (!barra)
            break;
        separadores_.push_back(static_cast<const char*>(barra) - l.data());
        p = static_cast<const char*>(barra) + 1;
    }
    const qsizetype n = qsizetype(separadores_.size());
    const bool barraNoFim = !l.isEmpty() && l.back() == '|';
    const qsizetype campos = layout_.separadorNoFim && barraNoFim ? n : n + 1;
    if (campos != layout_.tamanho) {
        acha("campos", [&] {
            return QStringLiteral("linha com %1 campos (esperados %2)").arg(campos).arg(layout_.tamanho);
        });
        return;
    }
    if (layout_.separadorNoFim && !barraNoFim) {
        acha("campos", [] { return QStringLiteral("linha sem \"|\" depois do último campo"); });
        return;
    }
    ++linhasSomadas_;
    for (const CampoPronto& c : campos_) {
        if (c.pos < 0 || c.pos >= campos)
            continue;
        const qsizetype inicio = c.pos == 0 ? 0 : separadores_[size_t(c.pos - 1)] + 1;
        const qsizetype fim = c.pos < n ? separadores_[size_t(c.pos)] : l.size();
        const QByteArrayView v = l.sliced(inicio, fim - inicio);
        if (c.largura > 0 && v.size() > c.largura)
            acha("tamanho", [&] {
                return QStringLiteral("campo %1 com %2 caracteres (máximo %3)")
                    .arg(QLatin1StringView(c.campo->nome))
                    .arg(v.size())
                    .arg(c.largura);
            });
        confereCampo(c, v);
    }
}

// The sign field's value in the current line (the field itself is checked on its own).
bool negativoEm(QByteArrayView linha, const std::vector<qsizetype>& separadores, bool delimitado,
                qsizetype sinal)
{
    if (sinal < 0)
        return false;
    if (!delimitado)
        return sinal < linha.size() && linha[sinal] == '-';
    if (sinal > qsizetype(separadores.size()))
        return false;
    const qsizetype inicio = sinal == 0 ? 0 : separadores[size_t(sinal - 1)] + 1;
    return inicio < linha.size() && linha[inicio] == '-';
}

void Verificador::confereCampo(const CampoPronto& c, QByteArrayView v)
{
    const CampoLayout& campo = *c.campo;
    // Read only when a finding is written (a strlen per field and line adds up).
    const auto nome = [&campo] { return QLatin1StringView(campo.nome); };
    const auto vazio = [&] { return delimitado_ ? v.isEmpty() : so(v, ' '); };
    switch (campo.conteudo) {
        case Conteudo::Livre:
            return;
        case Conteudo::Brancos:
            if (!so(v, ' '))
                acha("brancos",
                     [&] { return QStringLiteral("campo %1 não está em branco: %2").arg(nome(), entre(v)); });
            return;
        case Conteudo::Digitos:
            if (delimitado_ && campo.podeVazio && vazio())
                return;
            if (!soDigitos(v))
                acha("digitos",
                     [&] { return QStringLiteral("campo %1 não numérico: %2").arg(nome(), entre(v)); });
            return;
        case Conteudo::Valor: {
            const bool negativo = negativoEm(linhaAtual_, separadores_, delimitado_, c.sinal);
            if (!delimitado_) {
                // "-" in front and digits: a negative amount that carries its own sign.
                if (campo.sinalNaFrente && v.size() > 1 && v.front() == '-' && soDigitos(v.sliced(1)))
                    somaValor(c, inteiro(v.sliced(1)), true);
                else if (soDigitos(v) && v.size() <= 18)
                    somaValor(c, inteiro(v), negativo);
                else
                    acha("valor", [&] {
                        return QStringLiteral("campo %1 não é um valor em centavos: %2")
                            .arg(nome(), entre(v));
                    });
                return;
            }
            if (campo.podeVazio && vazio())
                return;
            // -?d+,dd
            const bool menos = v.startsWith('-');
            const QByteArrayView numero = menos ? v.sliced(1) : v;
            const qsizetype k = numero.size() - 3;
            if (k >= 1 && k <= 16 && numero[k] == ',' && soDigitos(numero.first(k)) &&
                soDigitos(numero.sliced(k + 1))) {
                somaValor(c, inteiro(numero.first(k)) * 100 + inteiro(numero.sliced(k + 1)),
                          menos || negativo);
            } else {
                acha("valor", [&] {
                    return QStringLiteral("campo %1 não é um valor (-999,99): %2").arg(nome(), entre(v));
                });
            }
            return;
        }
        case Conteudo::Sinal:
            if (campo.podeVazio && vazio())
                return;
            if (v.size() != 1 || (v[0] != '+' && v[0] != '-'))
                acha("sinal", [&] {
                    return QStringLiteral("campo %1 não é \"+\" nem \"-\": %2").arg(nome(), entre(v));
                });
            return;
        case Conteudo::Data:
            if (campo.podeVazio && (vazio() || (!delimitado_ && so(v, '0'))))
                return;
            if (!(delimitado_ ? dataBarras(v) : dataCorrida(v)))
                acha("data", [&] {
                    return QStringLiteral("campo %1 não é uma data válida (%2): %3")
                        .arg(nome(), delimitado_ ? QStringLiteral("DD/MM/AAAA") : QStringLiteral("DDMMAAAA"),
                             entre(v));
                });
            return;
        case Conteudo::Lista:
        case Conteudo::Fixo: {
            // Fixed-width codes are padded with blanks to the field's width.
            const QByteArrayView codigo = delimitado_ ? v : aparado(v);
            if (codigo.isEmpty() && campo.podeVazio)
                return;
            for (const QByteArray& aceito : c.codigos)
                if (codigo == QByteArrayView(aceito))
                    return;
            if (campo.conteudo == Conteudo::Lista)
                acha("lista", [&] {
                    return QStringLiteral("campo %1 fora da lista (%2): %3")
                        .arg(nome(), QLatin1StringView(campo.lista ? campo.lista : ""), entre(v));
                });
            else
                acha("fixo", [&] {
                    return QStringLiteral("campo %1 diferente de \"%2\": %3")
                        .arg(nome(), QLatin1StringView(campo.lista ? campo.lista : ""), entre(v));
                });
            return;
        }
    }
}

void Verificador::somaValor(const CampoPronto& c, qint64 centavos, bool negativo)
{
    somas_[size_t(c.soma)] += negativo ? -centavos : centavos;
}

// "FINALIZADOR" and the count of detail lines in 10 digits, as the last line,
// without a break after it.
void Verificador::confereFinalizador(qint64 detalhes)
{
    if (linhaFinalizador_ == 0) {
        acha("finalizador", 0, [] {
            return QStringLiteral("sem finalizador (a última linha deve ser \"FINALIZADOR\" e 10 dígitos)");
        });
        return;
    }
    const QByteArrayView f(finalizador_);
    const QByteArrayView contagem = f.sliced(11);
    if (contagem.size() != 10 || !soDigitos(contagem)) {
        acha("finalizador", linhaFinalizador_, [&] {
            return QStringLiteral("finalizador fora da forma \"FINALIZADOR\" e 10 dígitos: %1").arg(entre(f));
        });
    } else if (const qint64 n = inteiro(contagem); n != detalhes) {
        acha("contagem", linhaFinalizador_, [&] {
            return QStringLiteral("contagem do finalizador (%1) diferente das linhas de detalhe (%2)")
                .arg(n)
                .arg(detalhes);
        });
    }
    if (finalizadorComQuebra_)
        acha("finalizador", linhaFinalizador_,
             [] { return QStringLiteral("quebra de linha depois do finalizador"); });
}

}  // namespace

void VerificaArquivo(const QString& caminho, const LayoutArquivo& layout, Sistema sistema,
                     ResultadoVerificacao& r)
{
    Verificador(caminho, layout, sistema, r).executa();
}

// --- A whole delivery -------------------------------------------------------

namespace {

// A file of a delivery: its item and file names, from the layout tables (in
// the order the run writes the files).
struct ArquivoDoItem {
    QString item;
    QString arquivo;
};

std::vector<ArquivoDoItem> arquivosDoSistema(Sistema sistema)
{
    std::vector<ArquivoDoItem> v;
    for (const LayoutArquivo& l : sistema == Sistema::Siapc ? LayoutsSiapc() : LayoutsLicitacon())
        v.push_back({QString::fromLatin1(l.item), QString::fromLatin1(l.arquivo)});
    return v;
}

// The LICITACON layout version of a delivery: from the end date of the first
// header that has one (its third field), the current version without one.
QString versaoLicitacon(const QDir& dir, const std::vector<ArquivoDoItem>& presentes)
{
    for (const ArquivoDoItem& a : presentes) {
        QFile f(dir.filePath(a.arquivo));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> campos = f.readLine(256).split('|');
        if (campos.size() > 3)
            return VersaoLayoutLicitacon(QString::fromLatin1(campos[2]));
    }
    return VersaoLayoutLicitacon({});
}

}  // namespace

ResultadoVerificacao VerificaPasta(const QString& pasta, Sistema sistema, const QString& auxiliar,
                                   const ProgressoVerificacao& progresso)
{
    ResultadoVerificacao r;
    const QDir dir(pasta);
    std::vector<ArquivoDoItem> presentes;
    for (ArquivoDoItem& a : arquivosDoSistema(sistema))
        if (QFileInfo(dir.filePath(a.arquivo)).isFile())
            presentes.push_back(std::move(a));
    const QString nomeSistema =
        sistema == Sistema::Siapc ? QStringLiteral("SIAPC") : QStringLiteral("LICITACON");
    if (presentes.empty()) {
        // A folder without any file of the delivery is not a sound delivery.
        r.achados.registra("arquivo", QDir::toNativeSeparators(dir.absolutePath()), 0,
                           QStringLiteral("nenhum arquivo %1 na pasta").arg(nomeSistema));
        return r;
    }
    const int total = int(presentes.size());
    int feitos = 0;
    const QString versao = sistema == Sistema::Licitacon ? versaoLicitacon(dir, presentes) : QString();
    for (const ArquivoDoItem& a : presentes) {
        if (progresso)
            progresso(a.arquivo, feitos, total);
        const LayoutArquivo* layout =
            sistema == Sistema::Siapc ? LayoutSiapc(a.item) : LayoutLicitacon(a.item, versao);
        if (layout) {
            VerificaArquivo(dir.filePath(a.arquivo), *layout, sistema, r);
            r.arquivos << a.arquivo;
        } else {
            r.observacoes << QStringLiteral("%1: sem leiaute para conferir; o arquivo não foi verificado")
                                 .arg(a.arquivo);
        }
        ++feitos;
    }
    if (progresso)
        progresso(QStringLiteral("cruzamento dos arquivos"), feitos, total);
    if (sistema == Sistema::Siapc)
        CruzaSiapc(pasta, auxiliar, r);
    else
        CruzaLicitacon(pasta, r);
    return r;
}

// --- Totals as CSV ----------------------------------------------------------

namespace {

QString campoCsv(const QString& t)
{
    if (!t.contains(QLatin1Char(';')) && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\n')) &&
        !t.contains(QLatin1Char('\r')))
        return t;
    return QLatin1Char('"') + QString(t).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

}  // namespace

QByteArray TotaisCsv(const ResultadoVerificacao& r)
{
    // A byte order mark, so a spreadsheet opening the file knows it is UTF-8;
    // CR LF, as the files themselves.
    QString csv = QStringLiteral("\uFEFFarquivo;entidade;campo;linhas;soma\r\n");
    for (const TotalCampo& t : r.totais)
        csv += campoCsv(t.arquivo) + QLatin1Char(';') + campoCsv(t.entidade) + QLatin1Char(';') +
               campoCsv(t.campo) + QLatin1Char(';') + QString::number(t.linhas) + QLatin1Char(';') +
               ValorFixo(2, t.soma) + QStringLiteral("\r\n");
    return csv.toUtf8();
}

QString Reais(qint64 centavos)
{
    const bool negativo = centavos < 0;
    const quint64 v = negativo ? quint64(-(centavos + 1)) + 1 : quint64(centavos);
    QString inteiro = QString::number(v / 100);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',') +
           QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0'));
}

QString ValorVerificacao(const Decimal& valor)
{
    // The totals add up fields already in cents; a finer value is rounded
    // half away from zero, as every amount of the files is, never cut.
    return Reais(valor.rescaled(2).unscaled);
}
