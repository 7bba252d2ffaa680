#include "messages.h"

#include <windows.h>

#include <algorithm>
#include <span>
#include <string_view>

#include "control_table.h"
#include "number_text.h"

namespace trovix {
namespace {

enum class Command { Load, Save };

constexpr wchar_t NoBreakSpace = L'\u00A0';

// The button's caption as the window shows it.
std::wstring_view ButtonOf(Command command) {
    return ControlRow(command == Command::Load ? ControlId::LoadButton : ControlId::SaveButton).Caption;
}

std::wstring Quoted(std::wstring_view text) { return L"\u201E" + std::wstring(text) + L"\u201D"; }

std::wstring Hex(std::uint32_t value) { return L"0x" + HexText<wchar_t>(value); }

// Why the file could not be used, for every reason an open or a write reports.
std::wstring Cause(const FileError& failure) {
    switch (failure.Reason) {
    case FailureReason::EmptyPath: return L"Nie wybrano żadnego pliku.";
    case FailureReason::FolderMissing:
        return L"Folder, w którym powinien być ten plik, nie istnieje \u2013 mógł zostać przeniesiony "
               L"lub usunięty albo dysk jest niedostępny.";
    case FailureReason::FileMissing:
        return L"Ten plik nie istnieje \u2013 mógł zostać przeniesiony, usunięty albo mieć teraz inną nazwę.";
    case FailureReason::NotAFile: return L"Wskazana ścieżka prowadzi do folderu, a nie do pliku.";
    case FailureReason::SpecialFile:
        return L"Wskazana ścieżka prowadzi do urządzenia lub potoku, a nie do zwykłego pliku.";
    case FailureReason::FileAsFolder: return L"Część ścieżki, która powinna być folderem, jest plikiem.";
    case FailureReason::ReadOnly: return L"Plik ma ustawiony atrybut " + Quoted(L"Tylko do odczytu") + L".";
    case FailureReason::ReadOnlyMedium:
        return L"Dysk, na którym jest plik, jest tylko do odczytu (zabezpieczony przed zapisem).";
    case FailureReason::Locked: return L"System blokuje wszelkie zmiany tego pliku, nawet przez administratora.";
    case FailureReason::AccessDenied:
        return L"System nie pozwala zmieniać tego pliku bez uprawnień administratora (tak jest "
               L"zwykle z plikami w folderze Program Files).";
    case FailureReason::InUse: return L"Plik jest używany przez inny program, na przykład przez grę.";
    case FailureReason::DiskFull: return L"Na dysku zabrakło wolnego miejsca.";
    case FailureReason::Other: break;
    }
    std::wstring text = L"Wystąpił błąd systemu (kod " + DecimalText<wchar_t>(failure.SystemCode) + L")";
    const std::wstring system = SystemErrorText(failure.SystemCode);
    return system.empty() ? text + L"." : text + L": " + system;
}

// What to do about it, ending with the button that tries again.
std::wstring Advice(const FileError& failure, Command command) {
    const std::wstring again = L"ponownie kliknij " + Quoted(ButtonOf(command)) + L".";
    const std::wstring loadAgain = L"kliknij " + Quoted(ButtonOf(Command::Load)) + L" i wybierz plik qb_e.pab.wpc" +
                                   (command == Command::Save ? L" jeszcze raz." : L".");
    switch (failure.Reason) {
    case FailureReason::EmptyPath:
    case FailureReason::NotAFile:
    case FailureReason::SpecialFile:
        return L"Kliknij " + Quoted(ButtonOf(Command::Load)) + L" i wybierz plik qb_e.pab.wpc.";
    case FailureReason::FileAsFolder: return L"Sprawdź ścieżkę, a potem " + loadAgain;
    case FailureReason::ReadOnlyMedium:
        return L"Zdejmij zabezpieczenie przed zapisem z dysku (albo skopiuj grę na inny dysk) i " + again;
    case FailureReason::Locked: return L"Odblokuj plik i " + again;
    case FailureReason::FolderMissing: return L"Sprawdź, czy folder i dysk są dostępne, albo " + loadAgain;
    case FailureReason::FileMissing: return L"Sprawdź, gdzie jest teraz plik, a potem " + loadAgain;
    case FailureReason::ReadOnly:
        return L"Kliknij plik prawym przyciskiem myszy, wybierz " + Quoted(L"Właściwości") + L", odznacz pole " +
               Quoted(L"Tylko do odczytu") + L", kliknij OK i " + again;
    case FailureReason::AccessDenied:
        return L"Zamknij Trovix i uruchom go jako administrator (kliknij Trovix prawym przyciskiem "
               L"myszy i wybierz " +
               Quoted(L"Uruchom jako administrator") + L")" +
               (command == Command::Save ? L", wczytaj plik i zapisz go jeszcze raz."
                                         : L", a potem wczytaj plik jeszcze raz.");
    case FailureReason::InUse: return L"Zamknij program, który go używa (np. grę), i " + again;
    case FailureReason::DiskFull: return L"Zwolnij trochę miejsca na dysku i " + again;
    case FailureReason::Other: break;
    }
    return L"Sprawdź, czy plik i dysk są dostępne, i " + again;
}

// `save` is the save's failure, whose error is `error`; null for a load.
std::wstring Compose(Command command, const std::wstring& file, const FileError& error, const PatchFailure* save) {
    std::wstring text = command == Command::Load ? L"Nie można wczytać pliku:\n" : L"Nie można zapisać pliku:\n";
    text += file;
    text += L"\n\n";
    text += Cause(error);
    if (save) {
        const PatchFailure& failure = *save;
        if (failure.Step == PatchStep::Write && failure.WriteIndex > 0)
            text += L" Część zmian mogła już zostać zapisana w pliku.";
        if (!failure.LengthRestored) text += L" Nie udało się też przywrócić pierwotnej długości pliku.";
        if (failure.Step == PatchStep::Flush || failure.Step == PatchStep::Close) {
            text += L" Zmiany mogły nie zostać w pełni zapisane.";
            if (failure.LengthRestored) text += L" Plik ma swoją pierwotną długość.";
        }
    }
    text += L"\n\n";
    text += Advice(error, command);
    return text;
}

// "1 bajt", "3 bajty", "16 bajtów": the noun agrees with the number.
std::wstring PolishCount(std::uint64_t count, const wchar_t* one, const wchar_t* few, const wchar_t* many) {
    const std::uint64_t tens = count % 100, units = count % 10;
    const wchar_t* noun = count == 1 ? one : (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) ? few : many;
    return DecimalText<wchar_t>(count) + L" " + noun;
}

std::wstring PolishBytes(std::uint64_t count) { return PolishCount(count, L"bajt", L"bajty", L"bajtów"); }

std::wstring_view AreaName(FileArea area) {
    switch (area) {
    case FileArea::Pack: return L"Przedmioty";
    case FileArea::Arrow: return L"ARROW";
    case FileArea::Meter: return L"METER";
    }
    return L"";
}

// The bytes in hexadecimal, joined by no-break spaces: a message box never wraps inside a value.
std::wstring WideHex(std::span<const std::uint8_t> bytes) {
    const std::string hex = HexBytes(bytes);
    std::wstring text(hex.begin(), hex.end());
    std::ranges::replace(text, L' ', NoBreakSpace);
    return text;
}

// The caption of the option or box that puts `choice` into the area, as the catalogue gives it.
std::wstring CaptionOf(FileArea area, const AreaChoice& choice) {
    if (const auto* pack = std::get_if<ItemPack>(&choice)) return Choice(*pack).Caption;
    return Values(area, std::get<GaugeColour>(choice)).Caption;
}

// What one area holds, in plain words.
std::wstring DescribeFinding(const AreaFinding& area) {
    switch (area.Content) {
    case AreaContent::Known: return Quoted(CaptionOf(area.Place.Area, *area.Choice)) + L" \u2013 w porządku.";
    case AreaContent::Unknown: return L"nieznana wartość (bajty: " + WideHex(area.Bytes) + L").";
    case AreaContent::EndsBefore: return L"brak \u2013 plik kończy się przed tym miejscem.";
    case AreaContent::EndsInside:
        return L"niepełne \u2013 plik kończy się w środku tego miejsca (bajtów jest " +
               DecimalText<wchar_t>(area.Bytes.size()) + L" z " + DecimalText<wchar_t>(area.Place.Length) + L": " +
               WideHex(area.Bytes) + L").";
    }
    return L"";
}

}  // namespace

std::wstring LoadFailureMessage(const std::wstring& file, const FileError& failure) {
    if (failure.Reason == FailureReason::EmptyPath) return Cause(failure) + L"\n\n" + Advice(failure, Command::Load);
    return Compose(Command::Load, file, failure, nullptr);
}

std::wstring SaveFailureMessage(const std::wstring& file, const PatchFailure& failure) {
    if (failure.Error.Reason == FailureReason::EmptyPath) return NoFileLoadedMessage();
    return Compose(Command::Save, file, failure.Error, &failure);
}

BoxIcon FailureIcon(const FileError& failure) {
    return failure.Reason == FailureReason::EmptyPath ? BoxIcon::Warning : BoxIcon::Error;
}

std::wstring TooManyFilesDroppedMessage(std::size_t count) {
    return L"Na okno upuszczono naraz " + PolishCount(count, L"plik", L"pliki", L"plików") +
           L", a Trovix wczytuje tylko jeden.\n\nNic nie zostało wczytane. Upuść na okno "
           L"tylko plik qb_e.pab.wpc albo kliknij " +
           Quoted(ButtonOf(Command::Load)) + L" i wybierz go.";
}

std::wstring DropUnavailableMessage(const std::wstring& library, std::uint32_t systemCode) {
    const std::wstring system = SystemErrorText(systemCode);
    return L"Nie można wczytać upuszczonego pliku: nie udało się wczytać biblioteki systemowej " + library +
           L".\nKod błędu systemu: " + DecimalText<wchar_t>(systemCode) +
           (system.empty() ? L"" : L" \u2013 " + system) + L"\n\nKliknij " + Quoted(ButtonOf(Command::Load)) +
           L" i wybierz plik w oknie wyboru pliku.";
}

std::wstring NoFileLoadedMessage() {
    return L"Nie wczytano jeszcze żadnego pliku.\n\nNajpierw kliknij " + Quoted(ButtonOf(Command::Load)) +
           L" i wybierz plik qb_e.pab.wpc, a potem zapisz zmiany.";
}

std::wstring DialogFailureMessage(std::uint32_t errorCode) {
    return L"Nie udało się otworzyć okna wyboru pliku (kod błędu " + Hex(errorCode) +
           L").\n\nSpróbuj ponownie, a jeśli błąd się powtórzy, uruchom Trovix jeszcze raz.";
}

std::wstring DialogUnavailableMessage(const std::wstring& library, std::uint32_t systemCode) {
    const std::wstring system = SystemErrorText(systemCode);
    return L"Nie można otworzyć okna wyboru pliku: nie udało się wczytać biblioteki systemowej " + library +
           L".\nKod błędu systemu: " + DecimalText<wchar_t>(systemCode) +
           (system.empty() ? L"" : L" \u2013 " + system) +
           L"\n\nUruchom Trovix ponownie. Jeśli błąd się powtórzy, tej części systemu Windows (albo Wine) "
           L"brakuje lub jest uszkodzona: napraw albo zainstaluj ponownie system (lub Wine).";
}

std::wstring NotTheGameFileQuestion(const std::wstring& file, const FileFindings& findings) {
    std::wstring text = L"Ten plik nie wygląda na plik qb_e.pab.wpc z gry:\n" + file +
                        L"\n\nTrovix sprawdził trzy miejsca, które zmienia przy zapisie:\n";
    std::uint64_t needed = 0;
    bool tooShort = false;
    for (const AreaFinding& area : findings.Areas) {
        text += L"\u2013 " + std::wstring(AreaName(area.Place.Area)) + L": " + DescribeFinding(area) + L"\n";
        needed = std::max<std::uint64_t>(needed, area.Place.Offset + area.Place.Length);
        tooShort = tooShort || area.Content == AreaContent::EndsBefore || area.Content == AreaContent::EndsInside;
    }
    if (tooShort)
        text += L"Plik ma " + PolishBytes(findings.FileLength) + L", a plik gry ma ich co najmniej " +
                DecimalText<wchar_t>(needed) + L".\n";
    // A yes/no question that names no button: Windows labels them in its own language. The
    // folder stands on a line of its own, so the box never wraps inside it.
    text +=
        L"\nZapisanie zmian w tym pliku może go uszkodzić. Jeśli go nie wczytasz, wszystko zostanie "
        L"tak, jak było; plik qb_e.pab.wpc z gry jest w jej folderze:\n"
        L"Game\\data\\pak\n\n"
        L"Czy mimo to wczytać ten plik?";
    return text;
}

}  // namespace trovix
