/*
 * Holds lists that take a one-argument macro and apply it to their names in turn. ThemeFarben and
 * ThemeMasse expand their own lists three ways: into static accessors, into struct members whose
 * initialisers create the keys, and into the push_back calls of Alle(). The palette list serves
 * ThemeFarben for forwarding accessors alone. An own name is both a C++ identifier and, through
 * #n, the tail of a key's text, so Hinzugefuegt becomes "Theme.Hinzugefuegt"; renaming it changes
 * that text, and moving it changes the creation order. The lists one class expands must not share
 * a name, as that would declare one accessor twice.
 */
#pragma once

// The theme's key lists, each in the order its keys are created. One list feeds the declarations,
// the creation and the enumeration of every key, so the three can never disagree.

#define ORVANE_FLUENT_FARBEN(X) \
    X(TextPrimaer) X(TextSekundaer) X(TextAus) X(FensterHintergrund) X(Flaeche) X(FlaecheUeber) \
    X(FlaecheGedrueckt) X(FlaecheAus) X(Rand) X(RandUnten) X(RandStark) X(RandStarkAus) \
    X(AltFlaeche) X(AltUeber) X(AltGedrueckt) X(Akzent) X(AkzentUeber) X(AkzentGedrueckt) \
    X(AkzentAus) X(AkzentRand) X(AkzentRandUnten) X(TextAufAkzent) X(TextAufAkzentAus) X(FokusAussen) \
    X(FokusInnen) X(ToolTipFlaeche) X(ToolTipRand) X(LeisteFlaeche) X(EingabeAktiv) X(Kritisch) \
    X(Erfolg) X(Warnung) X(KnopfFlaeche)

// ThemeFarben's own brushes before the flag "Theme.AssistentKreise", then after it.
#define ORVANE_THEMEFARBEN_VOR(X) \
    X(Hinzugefuegt) X(Geaendert) X(Entfernt) X(AndockTitelAktiv) X(AndockTitelAktivText) X(AndockTitel) \
    X(AndockReiterGewaehlt) X(AndockLeiste)

// These 134 names follow the 8 of the list before and the flag, so in ThemeFarben::Alle()
// ChipFlaeche stands at index 9, LeisteGriff at 142, and the palette starts at 143. A name added
// here shifts the palette by one and must differ from the palette names and from AssistentKreise.
// Lines are joined before comments are removed, so a line comment inside the list would swallow
// the names after it.
#define ORVANE_THEMEFARBEN_NACH(X) \
    X(ChipFlaeche) X(ChipFlaecheGewaehlt) X(ChipRand) X(ChipRandGewaehlt) X(ChipText) X(ChipTextGewaehlt) \
    X(SegmentFlaeche) X(SegmentFlaecheGewaehlt) X(SegmentRand) X(SegmentText) X(SegmentTextGewaehlt) X(SegmentTrenner) \
    X(BereichsreglerSpur) X(BereichsreglerSpurAus) X(BereichsreglerBahn) X(BewertungStern) X(BewertungLeer) X(BewertungVorschau) \
    X(BewertungAus) X(Icon) X(IconAus) X(CodeSchluesselwort) X(CodeBezeichner) X(CodeZeichenkette) \
    X(CodeZahl) X(CodeKommentar) X(CodeOperator) X(CodeTyp) X(CodeFunktion) X(CodeVariable) \
    X(CodeNamensraum) X(CodeEigenschaft) X(CodeParameter) X(CodeKonstante) X(CodeAufzaehlung) X(CodeSchnittstelle) \
    X(CodeStruktur) X(CodeMakro) X(DatumsklappeFlaeche) X(DatumsklappeRand) X(SegmentAuswahlFlaeche) X(SegmentAuswahlText) \
    X(SegmentPlatzhalterText) X(DiagrammKante) X(DiagrammAuswahl) X(DiagrammHintergrund) X(DialogFlaeche) X(DialogRand) \
    X(DialogFussFlaeche) X(DialogAbdunklung) X(SymbolInfo) X(SymbolWarnung) X(SymbolFehler) X(SymbolFrage) \
    X(DialogKopfbandBlau) X(DialogKopfbandGrau) X(DialogKopfbandGelb) X(DialogKopfbandRot) X(DialogKopfbandGruen) X(DialogKopfbandText) \
    X(DrehknopfFlaecheUeber) X(DrehknopfTrenner) X(FeldRandFokus) X(GriffRand) X(PlatzhalterText) X(FarbflaecheRand) \
    X(Schachbrett1) X(Schachbrett2) X(GitterFlaeche) X(GitterLinie) X(GitterKopf) X(GitterKopfText) \
    X(GitterKopfUeber) X(GitterKopfGedrueckt) X(GitterZeileAbwechselnd) X(KalenderFlaeche) X(KalenderRand) X(KalenderTitelText) \
    X(KalenderWochentagText) X(KalenderTagText) X(KalenderAndererMonatText) X(KalenderTagUeber) X(KalenderTagGedrueckt) X(KalenderAuswahlFlaeche) \
    X(KalenderAuswahlText) X(KalenderAuswahlRand) X(KalenderHeuteFlaeche) X(KalenderHeuteText) X(KalenderHeuteRand) X(KalenderBereichFlaeche) \
    X(KalenderGesperrtText) X(KalenderWocheText) X(KlappknopfTrenner) X(KlappknopfKlappeFlaeche) X(KlappknopfKlappeRand) X(UmschaltknopfAn) \
    X(ZeileUeber) X(ZeileGewaehlt) X(ZeileGewaehltUeber) X(ZeileGewaehltText) X(ZeileFokus) X(ZeileFokusText) \
    X(ZeileMarke) X(KlappFlaeche) X(KlappRand) X(Trennlinie) X(TeilerFlaeche) X(TeilerGriff) \
    X(TeilerUeber) X(TeilerGedrueckt) X(TeilerVorschau) X(TextauswahlFlaeche) X(TextauswahlText) X(TextauswahlFlaecheOhneFokus) \
    X(Verweis) X(VerweisUeber) X(VerweisGedrueckt) X(VerweisBesucht) X(VorschlagFlaeche) X(VorschlagRand) \
    X(VorschlagTrefferText) X(SuchfeldFlaeche) X(SuchfeldRand) X(SuchsymbolFarbe) X(LoeschknopfFarbe) X(WalzeAuswahlFlaeche) \
    X(WalzeAuswahlText) X(WalzeText) X(WalzeTextAus) X(RandUeber) X(SchaltflaecheText) X(TextGedrueckt) \
    X(QuickInfoText) X(LeisteGriff)

// ThemeMasse by value kind, the kinds in creation order.
#define ORVANE_THEMEMASSE_TEXT(X) \
    X(CodeSchriftfamilie)

// 63 names whose keys hold a double, at indexes 1 to 63 of ThemeMasse::Alle(), right behind the
// single text key. The list a name stands in fixes its value type: moving it elsewhere changes the
// accessor's return type, and Vorlagenwerte::Mass and Roh, which take a Zahlschluessel, no longer
// accept it.
#define ORVANE_THEMEMASSE_ZAHL(X) \
    X(CodeSchriftgroesse) X(AndockLinie) X(ChipHoehe) X(ChipAbstand) X(SegmentHoehe) X(BereichsreglerGriffGroesse) \
    X(BereichsreglerDicke) X(BewertungGroesse) X(BewertungAbstand) X(IconGroesse) X(DatumsfeldKnopfBreite) X(DatumsfeldDrehknopfBreite) \
    X(DatumsklappeAbstand) X(DialogBreiteMin) X(DialogBreiteMax) X(DialogEckenRadius) X(DialogKnopfAbstand) X(DrehknopfBreite) \
    X(DrehknopfSymbolGroesse) X(FeldHoehe) X(FokuslinieDicke) X(GriffGroesse) X(ReglerPunkt) X(BalkenLinie) \
    X(BalkenAnzeiger) X(KippBreite) X(KippHoehe) X(KippKnopf) X(FarbauswahlRing) X(FarbreglerHoehe) \
    X(FarbfeldGroesse) X(FarbfeldAbstand) X(FarbvorschauHoehe) X(FarbwahlKlappeBreite) X(GitterZeileHoehe) X(GitterKopfHoehe) \
    X(KalenderZelle) X(KalenderZellRadius) X(KalenderRingDicke) X(KlappknopfTrennerAbstand) X(KlappknopfPfeilBreite) X(ZeileHoehe) \
    X(MarkeBreite) X(MarkeHoehe) X(Einrueckung) X(ReiterHoehe) X(ReiterStrich) X(TeilerBreite) \
    X(TeilerTreffer) X(TeilerGriffLaenge) X(WalzeZeilenHoehe) X(ZeitklappeBreite) X(Schaltflaechenhoehe) X(Kaestchen) \
    X(Punkt) X(FokusDicke) X(FokusInnenDicke) X(FokusAbstand) X(Leistendicke) X(Griffdicke) \
    X(GriffdickeUeber) X(QuickInfoSchrift) X(QuickInfoBreite)

// 23 names at indexes 64 to 86, whose keys hold a CornerRadius. The list decides, not the name:
// DialogEckenRadius and KalenderZellRadius stand among the numbers and hold one double.
#define ORVANE_THEMEMASSE_RADIUS(X) \
    X(AndockReiterRadius) X(AndockFensterRadius) X(ChipRadius) X(SegmentRadius) X(DatumsklappeRadius) X(FeldRadius) \
    X(FarbflaecheRadius) X(FarbreglerRadius) X(FarbfeldRadius) X(KlappknopfKlappeRadius) X(LeisteRadius) X(BenachrichtigungRadius) \
    X(SnackbarRadius) X(KarteRadius) X(ZeileRadius) X(KlappRadius) X(VorschlagEckenRadius) X(SuchfeldEckenRadius) \
    X(Eckenradius) X(KaestchenRadius) X(KreisRadius) X(GriffRadius) X(QuickInfoRadius)

// 13 names at indexes 87 to 99, whose keys hold a Thickness. FokusDicke, FokusAbstand and
// ChipAbstand are plain numbers in spite of their names.
#define ORVANE_THEMEMASSE_DICKE(X) \
    X(DialogAbstand) X(FeldAbstand) X(GitterZellAbstand) X(KalenderRandDicke) X(ZeileAbstand) X(BaumAbstand) \
    X(MenueAbstand) X(KlappAbstand) X(Innenabstand) X(Randdicke) X(KaestchenRand) X(AuswahlAbstand) \
    X(QuickInfoAbstand)

// 25 names at indexes 100 to 124, whose keys hold a bool. Vorlagenwerte::Flag answers false for an
// absent key unless its caller passes another default, so a flag that a theme leaves out normally
// reads as off.
#define ORVANE_THEMEMASSE_FLAG(X) \
    X(SegmentSchieber) X(SegmentHaken) X(DatumsklappeSchatten) X(DialogBestaetigenZuletzt) X(DialogTitelImInhalt) X(DialogTextMittig) \
    X(DialogKnoepfeGestapelt) X(DialogTextknoepfe) X(DrehknopfGeteilt) X(DrehknopfUebereinander) X(DrehknopfPlusMinus) X(KalenderHeuteGefuellt) \
    X(KalenderGesperrtDurchgestrichen) X(KalenderTitelOben) X(KalenderBereichAlsBand) X(KalenderWochentagGross) X(KalenderHeuteFett) X(KalenderAuswahlFett) \
    X(KalenderWochenKopf) X(KalenderZustandAlsRand) X(KlappknopfKlappeSchatten) X(VerweisKnopfUnterstrichen) X(VorschlagSchatten) X(SuchsymbolRechts) \
    X(ZeitklappeKnopfleiste)

// Three names at indexes 125 to 127, whose keys hold a std::int32_t and so cannot be read through
// the double lookups.
#define ORVANE_THEMEMASSE_GANZZAHL(X) \
    X(KalenderWochentagLaenge) X(KalenderFettGewicht) X(WalzeZeilen)

// Two names at indexes 128 and 129, whose keys hold a shared PathGeometry. A further kind needs
// its own list, its expansions in ThemeMasse and a place in the combined list below; without the
// last its keys would exist but be absent from Alle().
#define ORVANE_THEMEMASSE_PFAD(X) \
    X(DatumsfeldKnopfSymbol) X(ZeitfeldKnopfSymbol)

// Every ThemeMasse key, whatever its kind.
#define ORVANE_THEMEMASSE(X) \
    ORVANE_THEMEMASSE_TEXT(X) ORVANE_THEMEMASSE_ZAHL(X) ORVANE_THEMEMASSE_RADIUS(X) ORVANE_THEMEMASSE_DICKE(X) \
    ORVANE_THEMEMASSE_FLAG(X) ORVANE_THEMEMASSE_GANZZAHL(X) ORVANE_THEMEMASSE_PFAD(X)
