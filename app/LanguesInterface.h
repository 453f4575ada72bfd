#pragma once
// The interface languages: the language menu's entries, their flags and the codes start-up
// tries.

struct Langue {
    const char* nom;  // the component name; its first two characters are the code
    const char* titre;
    int drapeau;
    bool polices;     // takes the interface font on the page controls
};

inline const Langue kLangues[] = {
    {"ENEnglish", "English", 0, false},       {"FRFrancais", "Français", 1, false},
    {"ITItaliano", "Italiano", 2, false},     {"ESEspanol", "Español", 3, false},
    {"DEDeutsch", "Deutsch", 4, false},       {"PTPortugues", "Português", 5, false},
    {"GRGrec", "Ελληνικά", 6, true},          {"ARArabic", "&العربية", 7, false},
    {"ZHChinese", " &中国", 8, false},        {"RURussian", "Pусский", 9, true},
    {"JPJapanese", "&日本", 10, false},       {"DBDebug", "Debug", 11, false},
};

// The codes the start-up tries, in this order.
inline const char* const kCodesDemarrage[] = {"FR", "EN", "PT", "AR", "ES", "DE", "ZH", "RU", "JP", "IT", "GR", "DB"};
