#pragma once
// Names inside formula texts. A formula names the result of an earlier
// concept, a constant or a variable by its name, and a name counts only
// where it stands as a whole word: compared without regard to letter case,
// and neither preceded nor followed by a letter, a digit or "_". So "P1"
// is named in "P1*2" and "(p1)", but not in "P10+1", "XP1" or "P1_B".
//
// The code change and the deletion of a concept, the concept copy, the
// formula report and the engine's substitution all go by this one rule.
#include <QString>

// True for what may stand inside a name: a letter, a digit or "_".
bool letra_de_nombre(QChar c);

// Where the name next stands as a whole word, from `desde` on; -1 when
// nowhere (an empty name stands nowhere).
qsizetype buscar_nombre(const QString& formula, const QString& nombre, qsizetype desde = 0);

// True when the formula names it.
bool nombra(const QString& formula, const QString& nombre);

// The formula with each whole-word occurrence of `nombre` replaced by
// `nuevo`; the rest of the text as it was.
QString reemplazar_nombre(const QString& formula, const QString& nombre, const QString& nuevo);
