#pragma once

#include "format/versao_licitacon.h"

#include <QString>
#include <QStringView>
#include <span>

// The layout of a delivered file as the court's validator reads it: what each
// field may hold. The checker reads these tables; a writer's tests make sure
// its lines fit them (every demo file passes the check).

// What a field may hold.
enum class Conteudo : unsigned char {
    Livre,    // any text of the code page
    Brancos,  // blanks only (fixed-width filler)
    Digitos,  // digits only
    Valor,    // an amount, summed in the totals. Fixed width: digits only, in
              // hundredths. Delimited: an optional "-", digits, "," and two digits.
    Sinal,    // "+" or "-": the sign of the amount field that ends where it starts
    Data,     // a valid date: DDMMAAAA (fixed width) or DD/MM/AAAA (delimited)
    Lista,    // one of the codes in `lista`
    Fixo,     // exactly the text in `lista`
};

struct CampoLayout {
    const char* nome;  // the field's name in the court's layout (for the findings)
    int inicio;        // fixed width: first column, from 1. Delimited: field number, from 1
    int largura;       // fixed width: width. Delimited: the most characters (0: no limit)
    Conteudo conteudo;
    // Lista: the codes, separated by "|" ("CHP|CNC|CNS"). Fixo: the text.
    const char* lista = nullptr;
    // An empty value passes the content test: blanks or all zeros in a fixed-width
    // Data field, an empty delimited field. Fixed-width Digitos/Valor are never empty.
    bool podeVazio = false;
    // Fixed-width Valor only: the amount carries its own sign in its first
    // position, "-" for a negative amount followed by digits, digits
    // throughout otherwise (the revenue files: "-" and 12 digits or 13 digits).
    bool sinalNaFrente = false;
};

struct LayoutArquivo {
    const char* item;     // the item name of the file ("EMPENHO", "LICITACAO")
    const char* arquivo;  // the file's name in a delivery, exact letter case ("EMPENHO.txt", "ORGAO.TXT")
    // Fixed width: the detail line's width; 0 for a file whose lines vary in
    // width (its fields are checked where a line reaches them). Delimited:
    // the number of fields.
    int tamanho;
    std::span<const CampoLayout> campos;  // in line order; need not cover every column
    // Delimited only: the line ends with "|" after its last field.
    bool separadorNoFim = true;
    // Fixed width only: a second width a detail line may have (0: none), for
    // a file whose one line is shorter when it has nothing to say (LEIAME:
    // 1024 with a note, 100 with "Sem Informações"). The fields of such a
    // line are checked as far as it reaches.
    int tamanhoAlternativo = 0;
};

// The layouts of the SIAPC files (fixed width) and of the LICITACON files
// (pipe-delimited), one per file a run of each system writes, in the order
// it writes them: the files of a delivery and the order the check reads
// them in. By item name, nullptr for a name without one; letter case ignored.
const LayoutArquivo* LayoutSiapc(QStringView item);
const LayoutArquivo* LayoutLicitacon(QStringView item);
std::span<const LayoutArquivo> LayoutsSiapc();
std::span<const LayoutArquivo> LayoutsLicitacon();

// LICITACON layouts of one version of the court's layout: "1.3" for
// deliveries ending before December 2017, "1.4" from then on (what the
// overloads without a version give), the same files in the same order.
// VersaoLayoutLicitacon (format/versao_licitacon.h) gives the version of a
// delivery from its end date, the header's third field.
const LayoutArquivo* LayoutLicitacon(QStringView item, QStringView versao);
std::span<const LayoutArquivo> LayoutsLicitacon(QStringView versao);

// The field of a layout with that name, or nullptr.
const CampoLayout* CampoPorNome(const LayoutArquivo& layout, const char* nome);
