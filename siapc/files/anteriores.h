#pragma once

// What BRUB_ANT, BVER_ANT, BREC_ANT and REC_ANT read in each line of last
// December's files: functions of the line alone, kept apart from the writers
// (which need the database) so that any bytes can be put through them. A line
// arrives as the reader hands it over (see ArquivoAnterior): exactly its
// layout's width, blank-filled when an editor had stripped its trailing
// blanks.

#include "siapc/arquivo_anterior.h"

#include <QString>
#include <array>
#include <map>
#include <optional>

// The December layouts: the width, and the end of the last field that is
// never blank (see LeiauteAnterior).
constexpr LeiauteAnterior kLeiauteEmpenhoAnterior{707, 707};   // ends with the constant "NSA"
constexpr LeiauteAnterior kLeiauteLiquidacAnterior{708, 705};  // the invoice series (706-708) may be blank
constexpr LeiauteAnterior kLeiautePagamentAnterior{673, 673};  // ends with the liquidation number
// After the "takes entries" flag (255): the group, the financial/permanent
// indicator and the resource link, all blank-filled text.
constexpr LeiauteAnterior kLeiauteBalVerAnterior{261, 255};
constexpr LeiauteAnterior kLeiauteBalRecAnterior{243, 243};   // ends with an amount
constexpr LeiauteAnterior kLeiauteReceitaAnterior{259, 259};  // ends with the resource code
constexpr int kBimestresAnteriores = 6;

// --- BRUB_ANT ------------------------------------------------------------

// Where the commitment key and the element code stand in the old lines: the
// long key (the whole 13-character key) or the short one (the commitment's
// year and number).
struct PosicoesChaveAnterior {
    bool longa;
    int chaveEmpenho, tamanhoChave, elemento, chaveMovimento;
};
PosicoesChaveAnterior PosicoesChave(bool longa);

using ValoresBimestres = std::array<qint64, kBimestresAnteriores>;  // hundredths, bimester 1 to 6

struct CompromissoAnterior {
    QString orgao, unidade, funcao, subfuncao, programa, projativ, catec, recurso;
    ValoresBimestres empenhado{}, liquidado{}, pago{};
};

// One movement of a December line: its amount in hundredths with its sign,
// and the bimester it belongs to.
struct MovimentoAnterior {
    qint64 centavos;
    int bimestre;  // 0 to 5
};

struct CamposMovimento {
    int data;       // ddmmyyyy
    int valor;      // 13 digits: 11 integer, 2 decimal
    int sinal;      // "+" or "-"
    bool anoConta;  // false: a date of another year goes to the 1st bimester
};
extern const CamposMovimento kCamposEmpenhoAnterior;
extern const CamposMovimento kCamposLiquidacaoAnterior;  // LIQUIDAC and PAGAMENT alike

// The movement of line numero; none, after reporting why (ANT_10 to ANT_13,
// with the positions and what stands there), when a field cannot be trusted.
std::optional<MovimentoAnterior> LeMovimentoAnterior(const QString& linha, qint64 numero,
                                                     const CamposMovimento& campos,
                                                     const QString& anoAnterior,
                                                     const ArquivoAnterior::RecebeProblema& problema);

// Last year's commitments, by key, built from the lines of EMPENHO (first)
// then LIQUIDAC and PAGAMENT. A commitment is classified by its first line;
// commitments of earlier years and movements of a commitment not in EMPENHO
// are left out silently; a line whose amount cannot be trusted is reported
// and not summed.
class CompromissosAnteriores {
public:
    CompromissosAnteriores(const PosicoesChaveAnterior& posicoes, QString anoAnterior)
        : pos_(posicoes), anoAnterior_(std::move(anoAnterior))
    {
    }
    void empenho(const QString& linha, qint64 numero, const ArquivoAnterior::RecebeProblema& problema);
    void liquidacao(const QString& linha, qint64 numero, const ArquivoAnterior::RecebeProblema& problema);
    void pagamento(const QString& linha, qint64 numero, const ArquivoAnterior::RecebeProblema& problema);
    const std::map<QString, CompromissoAnterior>& compromissos() const { return compromissos_; }

private:
    void movimento(const QString& linha, qint64 numero, ValoresBimestres CompromissoAnterior::*destino,
                   const ArquivoAnterior::RecebeProblema& problema);
    PosicoesChaveAnterior pos_;
    QString anoAnterior_;
    std::map<QString, CompromissoAnterior> compromissos_;
};

// A BRUB_ANT total: 11 digits, or "-" and 10 digits for a negative one. Exact
// hundredths, so a total of zero is never written as a negative one; a total
// that does not fit (see CabeNoCampoBrubAnt) loses its digits on the left.
QString CampoTotalBrubAnt(qint64 centavos);
bool CabeNoCampoBrubAnt(qint64 centavos);

// --- BVER_ANT ------------------------------------------------------------

// The BVER_ANT line (260 characters) of a BAL_VER line of 261. The account
// and the unit are written as their digits, zero-filled on the left, so a
// code typed with separators ("2.1.3.1.1.01.00" followed by blanks) is
// copied as those digits. None, after reporting ANT_16, when the account or
// the unit holds no digit or a character that is neither a digit nor such a
// separator (a letter in place of a digit would shift the code), or when the
// six amounts (positions 25 to 102) are not all digits: such a line would be
// copied as a wrong balance.
std::optional<QString> LinhaBverAnt(const QString& fonte, qint64 numero,
                                    const ArquivoAnterior::RecebeProblema& problema);

// What a person types between the digits of a code and the numeric field
// drops as it writes the code: blanks, dots, hyphens, dashes, slashes,
// underscores, quotes and accents.
bool SeparadorDeCodigo(QChar ch);

// --- BREC_ANT and REC_ANT ------------------------------------------------

// The BREC_ANT line (230 characters) of a BAL_REC line of 243, and the
// REC_ANT line (187) of a RECEITA line of 259. The amounts are copied as
// text, so each is first checked to be an amount as this program writes it
// (13 digits, or "-" and 12); none, after reporting ANT_17 for the first one
// that is not, so that a damaged December file never puts a wrong figure in
// this year's file.
std::optional<QString> LinhaBrecAnt(const QString& fonte, qint64 numero,
                                    const ArquivoAnterior::RecebeProblema& problema);
std::optional<QString> LinhaRecAnt(const QString& fonte, qint64 numero,
                                   const ArquivoAnterior::RecebeProblema& problema);
