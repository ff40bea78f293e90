<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>KolvarinCli</name>
    <message>
        <location filename="../cli/CheckReport.cpp" line="137"/>
        <source>found in %1 of %2 files</source>
        <translation>znaleziono w %1 z %2 plików</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="98"/>
        <source> Did you mean &apos;--%1&apos;?</source>
        <translation> Czy chodziło o &apos;--%1&apos;?</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="119"/>
        <source>Try &apos;kolvarin-cli --help&apos; for more.</source>
        <translation>Więcej: &apos;kolvarin-cli --help&apos;.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="157"/>
        <source>--kinds: unknown kind &apos;%1&apos; (known: %2)</source>
        <translation>--kinds: nieznany rodzaj &apos;%1&apos; (znane: %2)</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="162"/>
        <source>--kinds, --count and --files-with-findings go with --check</source>
        <translation>--kinds, --count i --files-with-findings działają tylko z --check</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="166"/>
        <source>--count and --files-with-findings exclude each other</source>
        <translation>--count i --files-with-findings wykluczają się</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="169"/>
        <source>--json and --tsv exclude each other</source>
        <translation>--json i --tsv wykluczają się</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="178"/>
        <source>Strips web-page source files in place: markup comments, surplus spaces, line feeds,
tabs and carriage returns. Prints the sizes before and after of every file.
With no FILE, or FILE &apos;-&apos;, filters standard input to standard output.


Exit status: 0 when every file was done, 1 when any failed, 2 for a usage error.
With --check: 0 when nothing was found, 1 when something was, 2 when a file could
not be read or for a usage error.

Example: kolvarin-cli --check -r site/   (what stripping site/ would change)</source>
        <translation>Odchudza pliki źródłowe stron WWW w miejscu: usuwa komentarze znaczników, zbędne spacje,
znaki nowego wiersza, tabulacje i powroty karetki. Wypisuje rozmiar każdego pliku przed i po.
Bez PLIKU albo z PLIKIEM &apos;-&apos; filtruje standardowe wejście na standardowe wyjście.


Kod wyjścia: 0 gdy wszystkie pliki się udały, 1 gdy któryś zawiódł, 2 przy błędnym wywołaniu.
Z --check: 0 gdy nic nie znaleziono, 1 gdy coś znaleziono, 2 gdy pliku nie dało się
przeczytać albo przy błędnym wywołaniu.

Przykład: kolvarin-cli --check -r site/   (co odchudzenie site/ by zmieniło)</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="190"/>
        <source>Show this help and exit.</source>
        <translation>Pokaż tę pomoc i zakończ.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="192"/>
        <source>Show the version and exit.</source>
        <translation>Pokaż wersję i zakończ.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="195"/>
        <source>Print the six cells of every file tab-separated, with no heading and no total, always with &apos;.&apos; as the decimal separator.</source>
        <translation>Wypisz sześć komórek każdego pliku rozdzielonych tabulacją, bez nagłówka i sumy, zawsze z &apos;.&apos; jako separatorem dziesiętnym.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="198"/>
        <source>Read and measure, write nothing.</source>
        <translation>Przeczytaj i zmierz, nic nie zapisuj.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="200"/>
        <source>Print no rows.</source>
        <translation>Nie wypisuj wierszy.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="207"/>
        <source> or </source>
        <translation> i </translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="203"/>
        <source>Walk directory arguments (not following symbolic links) for the markup and style-sheet types: %1, in any letter case (not %2 unless --include asks); files and folders whose names begin with &apos;.&apos; are left out. Files named on the command line are taken whatever their type.</source>
        <translation>Przejdź katalogi z argumentów (bez podążania za dowiązaniami symbolicznymi), biorąc pliki znaczników i arkuszy stylów: %1, bez względu na wielkość liter (%2 tylko na prośbę --include); pliki i katalogi o nazwach zaczynających się od &apos;.&apos; są pomijane. Pliki podane w wierszu poleceń są brane bez względu na typ.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="210"/>
        <source>With -r, take only files whose names match GLOB (repeatable; any of them) instead of the types above.</source>
        <translation>Z -r bierz tylko pliki o nazwach pasujących do WZORCA (można powtarzać; dowolny z nich) zamiast powyższych typów.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="215"/>
        <source>With -r, leave out files whose names match GLOB (repeatable).</source>
        <translation>Z -r pomijaj pliki o nazwach pasujących do WZORCA (można powtarzać).</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="218"/>
        <source>With -r, also take in files and folders whose names begin with &apos;.&apos;.</source>
        <translation>Z -r bierz też pliki i katalogi o nazwach zaczynających się od &apos;.&apos;.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="222"/>
        <source>Keep each file&apos;s former content, with all its attributes, under its name followed by SUFFIX, given after &apos;=&apos; (default &apos;~&apos;; a hard link where it can be, else a copy); a file whose backup cannot be made is not rewritten.</source>
        <translation>Zachowaj dawną treść każdego pliku, ze wszystkimi atrybutami, pod jego nazwą z dopisanym PRZYROSTKIEM podanym po &apos;=&apos; (domyślnie &apos;~&apos;; dowiązanie twarde, gdzie się da, w przeciwnym razie kopia); plik, którego kopii nie da się zrobić, nie jest zmieniany.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="229"/>
        <source>Print one JSON object per line (JSON Lines) for every file, or with --check for every finding, instead of rows.</source>
        <translation>Wypisz jeden obiekt JSON w wierszu (JSON Lines) dla każdego pliku, a z --check dla każdego znaleziska, zamiast wierszy.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="233"/>
        <source>With --check, report only these kinds (comma-separated): %1.</source>
        <translation>Z --check zgłaszaj tylko te rodzaje (rozdzielone przecinkami): %1.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="238"/>
        <source>With --check, print each file&apos;s count of every kind instead of the findings.</source>
        <translation>Z --check wypisz dla każdego pliku liczbę znalezisk każdego rodzaju zamiast samych znalezisk.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="242"/>
        <source>With --check, print only the names of files with findings.</source>
        <translation>Z --check wypisz tylko nazwy plików ze znaleziskami.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="245"/>
        <source>Write nothing; list where stripping would change what a browser shows or runs (%1), one line each as FILE:LINE:COLUMN: KIND: EXCERPT, then the count of each kind on standard error. With --tsv the five fields are tab-separated.</source>
        <translation>Nic nie zapisuj; wypisz miejsca, w których odchudzenie zmieniłoby to, co przeglądarka pokazuje lub wykonuje (%1), każde w wierszu PLIK:WIERSZ:KOLUMNA: RODZAJ: WYCINEK, a potem liczbę każdego rodzaju na standardowe wyjście błędów. Z --tsv pięć pól rozdziela tabulacja.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="252"/>
        <source>Strip only what a browser never sees: white space that shows as one space becomes one space or line feed, white space that shows nowhere goes, comments that do nothing go. Preformatted text, attribute values, strings, server code, conditional comments and server-side includes stay as they are; scripts keep their line breaks. Plain text files stay as they are; XML changes only inside tags and loses its comments.</source>
        <translation>Usuń tylko to, czego przeglądarka nigdy nie pokazuje: odstęp widoczny jako jedna spacja staje się jedną spacją albo znakiem nowego wiersza, odstęp nigdzie niewidoczny znika, komentarze, które nic nie robią, znikają. Tekst preformatowany, wartości atrybutów, napisy, kod serwera, komentarze warunkowe i dyrektywy SSI zostają bez zmian; skrypty zachowują podziały wierszy. Pliki tekstowe zostają bez zmian; XML zmienia się tylko wewnątrz znaczników i traci komentarze.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="262"/>
        <source>Files to strip.</source>
        <translation>Pliki do odchudzenia.</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="301"/>
        <source>--check writes nothing; --keep-meaning is for writing</source>
        <translation>--check niczego nie zapisuje; --keep-meaning służy do zapisu</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="305"/>
        <source>&apos;-&apos; (standard input) cannot be mixed with files</source>
        <translation>&apos;-&apos; (standardowego wejścia) nie można łączyć z plikami</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="312"/>
        <source>--backup=SUFFIX needs a SUFFIX that neither begins with &apos;-&apos; nor holds &apos;/&apos;</source>
        <translation>--backup=PRZYROSTEK wymaga PRZYROSTKA, który nie zaczyna się od &apos;-&apos; ani nie zawiera &apos;/&apos;</translation>
    </message>
    <message>
        <location filename="../cli/CliOptions.cpp" line="316"/>
        <source>--backup is for files rewritten in place, not with --dry-run, --check or standard input</source>
        <translation>--backup dotyczy plików zmienianych w miejscu, nie działa z --dry-run, --check ani ze standardowym wejściem</translation>
    </message>
    <message>
        <location filename="../cli/RewriteRun.cpp" line="84"/>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <location filename="../cli/RewriteRun.cpp" line="85"/>
        <source>Path</source>
        <translation>Ścieżka</translation>
    </message>
    <message>
        <location filename="../cli/RewriteRun.cpp" line="86"/>
        <source>Size before</source>
        <translation>Rozmiar przed</translation>
    </message>
    <message>
        <location filename="../cli/RewriteRun.cpp" line="87"/>
        <source>Size after</source>
        <translation>Rozmiar po</translation>
    </message>
    <message>
        <location filename="../cli/RewriteRun.cpp" line="88"/>
        <source>Space freed</source>
        <translation>Zwolnione miejsce</translation>
    </message>
    <message>
        <location filename="../cli/RewriteRun.cpp" line="89"/>
        <source>Compression</source>
        <translation>Procent kompresji</translation>
    </message>
    <message>
        <location filename="../cli/RewriteRun.cpp" line="93"/>
        <source>Total</source>
        <translation>Razem</translation>
    </message>
    <message>
        <location filename="../cli/RewriteRun.cpp" line="158"/>
        <source>stripping would change what a browser shows in %1 of %2 files (--check lists where; --keep-meaning strips without that)</source>
        <translation>odchudzenie zmieniłoby to, co pokazuje przeglądarka, w %1 z %2 plików (--check pokazuje gdzie; --keep-meaning odchudza bez tego)</translation>
    </message>
    <message>
        <location filename="../cli/RewriteRun.cpp" line="161"/>
        <source>stripping changed what a browser shows in %1 of %2 files (--check lists where; --keep-meaning strips without that)</source>
        <translation>odchudzenie zmieniło to, co pokazuje przeglądarka, w %1 z %2 plików (--check pokazuje gdzie; --keep-meaning odchudza bez tego)</translation>
    </message>
    <message>
        <location filename="../cli/RewriteRun.cpp" line="172"/>
        <source>dry run: nothing was written</source>
        <translation>próba: nic nie zapisano</translation>
    </message>
    <message>
        <location filename="../cli/RewriteRun.cpp" line="300"/>
        <source>interrupted after %1 of %2 files</source>
        <translation>przerwano po %1 z %2 plików</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="17"/>
        <source>words run together</source>
        <translation>sklejone słowa</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="18"/>
        <source>preformatted text flattened</source>
        <translation>spłaszczony tekst preformatowany</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="19"/>
        <source>code commented out</source>
        <translation>zakomentowany kod</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="20"/>
        <source>statements run together</source>
        <translation>sklejone instrukcje</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="21"/>
        <source>markup removed</source>
        <translation>usunięte znaczniki</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="22"/>
        <source>Cannot open file</source>
        <translation>Nie można otworzyć pliku</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="23"/>
        <source>Cannot create file</source>
        <translation>Nie można utworzyć pliku</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="24"/>
        <source>Cannot replace file</source>
        <translation>Nie można zastąpić pliku</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="25"/>
        <source>Cannot read folder</source>
        <translation>Nie można odczytać katalogu</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="26"/>
        <source>Stream read error</source>
        <translation>Błąd odczytu</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="27"/>
        <source>Stream write error</source>
        <translation>Błąd zapisu</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="28"/>
        <source>Out of memory</source>
        <translation>Brak pamięci</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="29"/>
        <source>Skipped</source>
        <translation>Pominięto</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="30"/>
        <source>Holds NUL bytes (UTF-16, UTF-32 or binary data) and was left unchanged</source>
        <translation>Zawiera bajty NUL (UTF-16, UTF-32 albo dane binarne) i pozostał bez zmian</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="32"/>
        <source>Not a regular file</source>
        <translation>To nie jest zwykły plik</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="33"/>
        <source>Is a folder (use -r)</source>
        <translation>To katalog (użyj -r)</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="34"/>
        <source>Not following a symbolic link owned by another user</source>
        <translation>Nie podążam za dowiązaniem symbolicznym innego użytkownika</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="35"/>
        <source>The file was replaced by a symbolic link after it was listed</source>
        <translation>Plik zastąpiono dowiązaniem symbolicznym po jego wyliczeniu</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="37"/>
        <source>A folder on its way is no longer the folder that was listed</source>
        <translation>Katalog na jego ścieżce nie jest już katalogiem, który wyliczono</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="38"/>
        <source>Another program put a different file in its place</source>
        <translation>Inny program wstawił na jego miejsce inny plik</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="39"/>
        <source>The file was removed or renamed by another program</source>
        <translation>Inny program usunął plik albo zmienił jego nazwę</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="40"/>
        <source>Another program changed the file while it was being rewritten</source>
        <translation>Inny program zmienił plik w trakcie jego przepisywania</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="42"/>
        <source>The file became shorter while it was read</source>
        <translation>Plik skrócił się w trakcie odczytu</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="43"/>
        <source>The file has no write permission</source>
        <translation>Plik nie ma prawa zapisu</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="44"/>
        <source>The file is marked append-only (chattr +a)</source>
        <translation>Plik jest oznaczony tylko do dopisywania (chattr +a)</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="45"/>
        <source>The file is marked immutable (chattr +i)</source>
        <translation>Plik jest oznaczony jako niezmienny (chattr +i)</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="46"/>
        <source>That name is a file this run rewrites too</source>
        <translation>Ta nazwa to plik, który to uruchomienie też przepisuje</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="47"/>
        <source>Named twice, taken once in this run</source>
        <translation>Podany dwukrotnie, wzięty raz w tym uruchomieniu</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="50"/>
        <source>nothing was written</source>
        <translation>nic nie zapisano</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="51"/>
        <source>the output stops before the block that holds the first one</source>
        <translation>wyjście kończy się przed blokiem, w którym jest pierwszy z nich</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="48"/>
        <source>Standard input holds NUL bytes (UTF-16, UTF-32 or binary data)</source>
        <translation>Standardowe wejście zawiera bajty NUL (UTF-16, UTF-32 albo dane binarne)</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="62"/>
        <source>Cannot create backup %1</source>
        <translation>Nie można utworzyć kopii %1</translation>
    </message>
    <message>
        <location filename="../cli/Translations.cpp" line="64"/>
        <source>The same file as %1, taken in this run</source>
        <translation>Ten sam plik co %1, wzięty w tym uruchomieniu</translation>
    </message>
</context>
</TS>
