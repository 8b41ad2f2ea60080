// The exact texts and titles of the instruction-list editor's messages and listings, as
// Windows-1252 bytes. Kept in one place so the window shows and the tests check the same bytes.
#pragma once

#include <string>

namespace brenvik::awl_texts {

// Titles.
inline constexpr const char* kTitleAttenzione = "Attenzione!";
inline constexpr const char* kTitleAttenzioneShort = "Attenzione";
inline constexpr const char* kTitleErrore = "Errore!";
inline constexpr const char* kTitleErrori = "Errori!";

// Project reading.
inline constexpr const char* kInterruptRefused = "Il simulatore non supporta routin di interrupt!";
inline constexpr const char* kThreeOperands = "Il simulatore non supporta istruzioni con tre operandi!";
inline constexpr const char* kOperandReadError = "Errori nella lettura degli operandi!";
inline constexpr const char* kReadFormatError = "Impossibile Caricare il progetto per errori nel formato!";

// Status panels after a read error (panel 1, 2, 3).
inline constexpr const char* kStatusNoFile = "File:";
inline constexpr const char* kStatusReadErrorCounts = "List: 0   SBR: 0";
inline constexpr const char* kStatusReadError = "Read Error";

// Saving.
inline constexpr const char* kNoCode = "Nessuna riga di codice inserita!";
inline constexpr const char* kWriteError = "Errore nella scrittura del file!";

// Compiling and loading.
inline constexpr const char* kNotFormattedLine1 = "Il progetto non \xE8 formattato correttamente!";
inline constexpr const char* kNotFormattedLine2 = "Occorre salvare il file prima della compilazione.";
inline constexpr const char* kModifiedQuestion =
    "Il codice \xE8 stato modificato! Occorre salvare il file prima della compilazione.";
inline constexpr const char* kJumpErrors = "Controllo Salti con Errori!";
inline constexpr const char* kCallErrors = "Controllo Procedure con Errori!";
inline constexpr const char* kScrErrors = "Controllo SCR con Errori!";
inline constexpr const char* kCompiledWith = " Righe compilate con ";
inline constexpr const char* kErrorsSuffix = " Errori!!";
inline constexpr const char* kCompiledOk = " Righe compilate con successo!";
inline constexpr const char* kCannotLoad = "Impossibile caricare nella CPU";

// File dialogs.
inline constexpr const char* kFilterAwl = "File AWL (*.AWL)|*.AWL";
inline constexpr const char* kFilterTxtSave = "File di testo (*.TXT)|*.TXT";
inline constexpr const char* kFilterTxtOpen = "File di Testo  (*.TXT)|*.TXT";
inline constexpr int kFlagsSave = 10246;
inline constexpr int kFlagsOpen = 6148;
inline constexpr const char* kNoName = "NoName.AWL";

// Validator reasons.
inline constexpr const char* kNotSupported = "-> Istruzione non supportata";
inline constexpr const char* kNotRecognised = "-> Istruzione non riconosciuta";
inline constexpr const char* kOperandsNotSupported = "-> Operandi non supportati";

// Str(n) of the classic BASIC: one blank before a number that is not negative.
std::string basicStr(long long n);

} // namespace brenvik::awl_texts
