#pragma once

// The helpers every field of every output file is made from. Their padding
// side, truncation side and character filtering are part of the file
// layouts; all are pure functions that never throw for ordinary input.
// A "digit" is 0-9 only; a "blank" is the space character. A "character" is
// what the output writes as one byte: a character outside the basic plane
// (two UTF-16 units, written as one "?") counts as one.

#include "format/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

// --- Padding and cutting -------------------------------------------------

// First n characters of text, blank-filled on the right up to n.
QString CompletaDireita(int n, const QString& text);
// First n characters of text, "0"-filled on the left up to n.
QString ZerosEsquerda(const QString& text, int n);
// First n characters of text, "0"-filled on the right up to n.
QString ZerosDireita(const QString& text, int n);
// Last n characters of text (n is a byte: taken modulo 256).
QString Direita(const QString& text, int n);
// c repeated n times; empty when n <= 0.
QString Replica(int n, QChar c);

// --- Digit fields --------------------------------------------------------

QString SoNumeros(const QString& text);
// Digits of text, zero-filled on the left, keeping the last n.
QString SoNumerosZeros(const QString& text, int n);
// As SoNumerosZeros, keeping "x" and "X" as they are.
QString SoNumerosXZeros(const QString& text, int n);
// The standard numeric field: exactly n digits (see SoNumerosZeros).
QString CampoNumerico(const QString& text, int n);
// As CampoNumerico, keeping "X"; a lower-case "x" comes out as "X".
QString CampoNumericoX(const QString& text, int n);
// The standard amount field; applied to ValorFixo(2, x) it gives the amount
// in hundredths, without sign, zero-filled to n.
QString CampoValor(const QString& text, int n);

// x with exactly d decimals, "," as decimal separator, no thousands
// separator, "-" when negative (never "-0,00"). The double is first taken
// to 18 significant digits; both forms round half away from zero.
QString ValorFixo(int d, double x);
QString ValorFixo(int d, const Decimal& x);

// --- Text fields ---------------------------------------------------------

// Upper-case text without blanks, quotes, slashes, dashes, underscores,
// full stops, CR or accents; LF and TAB are kept except at the ends.
QString LimpaTexto(const QString& text);
QString RemoveAcentos(const QString& text);
// Drops CR and LF.
QString RemoveQuebras(const QString& text);
// Drops every blank.
QString RemoveEspacos(const QString& text);
// True when text is empty or only blanks.
bool SoEspacos(const QString& text);
// True when text occurs in "0123456789" (meant for one character; an empty
// text is false).
bool EhDigito(const QString& text);

// --- Dates, files, folders -----------------------------------------------

// "ddmmyyyy"; "00000000" for an invalid (null) date, keeping the width.
QString DataDDMMAAAA(const QDate& date);
// Day number of the last day of month m of year y; 0 for an invalid month.
int UltimoDiaMes(int m, int y);
// True when path names an existing directory and does not end with a
// separator.
bool DiretorioExiste(const QString& path);
// Lines of a text file: LF or CR LF ends a line, a last line without a line
// break counts; an empty or unreadable file has 0.
qint64 ContaLinhas(const QString& fileName);

// --- Code levels ---------------------------------------------------------

// Level "1".."8" of a 14-digit expense element code, "0" when detailed to
// the last group.
QString NivelRubrica(const QString& code);
// Level "1".."9" of a 13-digit accounting-plan code.
QString NivelConta(const QString& code);

// --- Registration numbers and search filters -----------------------------

// Modulus-11 check digits of an 11-digit CPF / 14-digit CNPJ (digits only).
bool ValidaCPF(const QString& cpf);
bool ValidaCNPJ(const QString& cnpj);

// A name search over one column: terms split at ";", upper case, the first
// matched as a prefix and the others anywhere. The terms are what a user
// typed, so they travel as bound values for the "?" placeholders of
// condicao; the column name comes from the program.
struct FiltroSql {
    QString condicao;
    QStringList parametros;
};
FiltroSql FiltroPalavras(const QString& coluna, const QString& texto);
// The same filter as plain SQL text, each term quoted as a literal.
QString FiltroPalavrasLiteral(const QString& coluna, const QString& texto);
