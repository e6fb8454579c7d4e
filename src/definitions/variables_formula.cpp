/*
 * Holds the two name lists of the calculation engine's fixed variables and answers whether a name
 * is on either. The lists are plain constants built on first call and handed out by reference, so
 * callers share one copy and there is nothing to load beforehand. es_variable_fija reads both
 * lists through their accessors, so a name added to a list is refused or recognised from then on
 * without another change.
 */
#include "definitions/variables_formula.h"

// The position in the list is not the slot number past the first gap. Positions 0 to 12 equal
// their slots; the second THEND is left out, so THEDD at position 13 is slot 14, and after the
// nameless slot 16 the distance grows to two: TSueldoPro at position 15 is slot 17 and TSDODL at
// position 69 is slot 71.
const QStringList& variables_fijas_trabajador()
{
    // In slot order, each once (slots 7 and 13 are both THEND); slot 16
    // has no name.
    static const QStringList nombres = {
        QStringLiteral("TSUELDOMES"), QStringLiteral("TSUELDODIA"), QStringLiteral("THEDN"),
        QStringLiteral("THENO"),      QStringLiteral("THBNN"),      QStringLiteral("THBMN"),
        QStringLiteral("THEMM"),      QStringLiteral("THEND"),      QStringLiteral("THFFF"),
        QStringLiteral("TREPR"),      QStringLiteral("TINAA"),      QStringLiteral("TDOMINGO"),
        QStringLiteral("TFERIADO"),   QStringLiteral("THEDD"),      QStringLiteral("TDIASTRAB"),
        QStringLiteral("TSueldoPro"), QStringLiteral("TSueldoUti"), QStringLiteral("TSUELDOINT"),
        QStringLiteral("tSueldoTot"), QStringLiteral("TDDT"),       QStringLiteral("TDNT"),
        QStringLiteral("TDLD"),       QStringLiteral("TDLT"),       QStringLiteral("TDTD"),
        QStringLiteral("TDDN"),       QStringLiteral("TCTP"),       QStringLiteral("TISLR"),
        QStringLiteral("TSIPA"),      QStringLiteral("TASERV"),     QStringLiteral("TSDOINTV"),
        QStringLiteral("TSDOINTU"),   QStringLiteral("TMSERV"),     QStringLiteral("TSUELDOMIN"),
        QStringLiteral("TDPE"),       QStringLiteral("THPE"),       QStringLiteral("TDFJ"),
        QStringLiteral("THFJ"),       QStringLiteral("TDFI"),       QStringLiteral("THFI"),
        QStringLiteral("TDDL"),       QStringLiteral("TDDR"),       QStringLiteral("TDSERV"),
        QStringLiteral("TEMPLE"),     QStringLiteral("TDIASA"),     QStringLiteral("TACUMPER"),
        QStringLiteral("TCOM"),       QStringLiteral("TFSD"),       QStringLiteral("TMIT"),
        QStringLiteral("TDPV"),       QStringLiteral("TIDN"),       QStringLiteral("TIDD"),
        QStringLiteral("TBISLR"),     QStringLiteral("TBIVSS"),     QStringLiteral("TBFAOV"),
        QStringLiteral("TRDC"),       QStringLiteral("TRDS"),       QStringLiteral("TACUMUTI"),
        QStringLiteral("TDDU"),       QStringLiteral("TINTPRE"),    QStringLiteral("TNFAO"),
        QStringLiteral("TEHDN"),      QStringLiteral("CDDCT"),      QStringLiteral("TMIPA"),
        QStringLiteral("TIDTE"),      QStringLiteral("TRDH"),       QStringLiteral("TRSD"),
        QStringLiteral("TRFE"),       QStringLiteral("TSIMC"),      QStringLiteral("TSDOBS"),
        QStringLiteral("TSDODL"),
    };
    return nombres;
}

// Position and slot agree up to esVariable (28). The nameless slot is skipped, so hFeriados at
// position 29 is slot 30 and sDolar at position 31 is slot 32.
const QStringList& variables_fijas_periodo()
{
    // In slot order; slot 29 has no name.
    static const QStringList nombres = {
        QStringLiteral("sLunesMes"),  QStringLiteral("sLunesPeriodo"), QStringLiteral("csDias"),
        QStringLiteral("csMeses"),    QStringLiteral("csAnos"),        QStringLiteral("sConv1"),
        QStringLiteral("sConv2"),     QStringLiteral("sDiasVacaD"),    QStringLiteral("sBonoVacaD"),
        QStringLiteral("sDiasVacaT"), QStringLiteral("sBonoVacaT"),    QStringLiteral("sDomingos"),
        QStringLiteral("sSabados"),   QStringLiteral("sFeriados"),     QStringLiteral("sDiasCol1"),
        QStringLiteral("sDiasCol2"),  QStringLiteral("sUltNomina"),    QStringLiteral("sMartes"),
        QStringLiteral("sMiercoles"), QStringLiteral("sJueves"),       QStringLiteral("sViernes"),
        QStringLiteral("sHabiles"),   QStringLiteral("qHabiles"),      QStringLiteral("csUtilidad"),
        QStringLiteral("sLunesSig"),  QStringLiteral("mSabados"),      QStringLiteral("mDomingos"),
        QStringLiteral("mFeriados"),  QStringLiteral("esVariable"),    QStringLiteral("hFeriados"),
        QStringLiteral("mDias"),      QStringLiteral("sDolar"),
    };
    // The list is a function-local static, so the reference outlives the call and may be kept by
    // the caller.
    return nombres;
}

bool es_variable_fija(const QString& nombre)
{
    // Whole names are compared, not parts: "tsueldomes" matches TSUELDOMES, while a name with a
    // blank before or after it does not. An empty name matches nothing, since neither list holds
    // an empty entry.
    return variables_fijas_trabajador().contains(nombre, Qt::CaseInsensitive) ||
           variables_fijas_periodo().contains(nombre, Qt::CaseInsensitive);
}
