#pragma once

#include <QString>

// The court's code of a procurement's legal ground (CADLIC.ARTIGO_INCISO):
// the stored texts are a code followed by its legal reference, compared
// exactly; any other text has the empty code.
QString CodigoFundamentacao(const QString& artigoInciso);
