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
// A project file that could not be read at all (missing, locked, not a file, refused), whatever its
// format.
inline constexpr const char* kReadFileError = "Impossibile leggere il file del progetto!";

// Why a project file could not be read: the second line of the read-error message, after the
// file line ("Riga 12 del file: ...").
inline constexpr const char* kReasonTableFull = "pi\xF9 di 301 righe di istruzioni";
inline constexpr const char* kReasonTooManyBlanks = "cinque o pi\xF9 spazi nel testo dell'istruzione";
inline constexpr const char* kReasonMnemonicTooLong =
    "mnemonico troppo lungo (al massimo 6 caratteri prima degli operandi)";
inline constexpr const char* kReasonTextTooLong =
    "testo dell'istruzione troppo lungo (al massimo 22 caratteri)";
inline constexpr const char* kReasonNetworkTooLong =
    "intestazione del Network troppo lunga prima del commento";
inline constexpr const char* kReasonTooManyProcedures = "pi\xF9 di 64 procedure";
inline constexpr const char* kReasonBadProcedureLine =
    "riga SUBROUTINE_BLOCK non valida (forma attesa: SUBROUTINE_BLOCK SBR_0:SBR0)";
inline constexpr const char* kReasonInterrupt = "le routine di interrupt non sono supportate";
inline constexpr const char* kReasonMainWithoutEnd =
    "il programma principale non termina con END_ORGANIZATION_BLOCK";
inline constexpr const char* kReasonProcedureWithoutEnd = "la procedura non termina con END_SUBROUTINE_BLOCK";
inline constexpr const char* kReasonSecondMain =
    "un secondo ORGANIZATION_BLOCK: il programma principale \xE8 uno solo";
inline constexpr const char* kReasonProcedureBeforeMain =
    "la procedura inizia prima della fine del programma principale";
inline constexpr const char* kReasonEndWithoutBlock = "riga END_ senza il suo blocco";
inline constexpr const char* kReasonKeywordNotAtStart = "parola chiave di blocco non all'inizio della riga";
inline constexpr const char* kReasonNoMain = "nessun programma principale (ORGANIZATION_BLOCK)";

// Status panels after a read error (panel 1, 2, 3).
inline constexpr const char* kStatusNoFile = "File:";
inline constexpr const char* kStatusReadErrorCounts = "List: 0   SBR: 0";
inline constexpr const char* kStatusReadError = "Read Error";
// Status panel 3 before the project in the editor was compiled.
inline constexpr const char* kStatusNotCompiled = "Errori: ----";

// Saving.
inline constexpr const char* kNoCode = "Nessuna riga di codice inserita!";
inline constexpr const char* kWriteError = "Errore nella scrittura del file!";
// The File menu's commands that save under another name, by their captions ("&" before the access
// key): the menu shows them, and a refused save names them for the way out (saveFailureMessage).
inline constexpr const char* kMenuSaveProject = "&Salva File .AWL";
inline constexpr const char* kMenuExportWindowTxt = "&Esporta finestra corrente Come File TXT";
inline constexpr const char* kMenuExportProjectTxt = "Salva Progetto come File T&XT";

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
