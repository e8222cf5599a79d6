<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>PPText</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The folder of %1 does not exist.</source>
        <translation>Der Ordner von %1 existiert nicht.</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Paper and copies</source>
        <translation>Papier und Exemplare</translation>
    </message>
    <message>
        <source>Paper size:</source>
        <translation>Papierformat:</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Exemplare:</translation>
    </message>
    <message>
        <source>Two-sided:</source>
        <translation>Beidseitig:</translation>
    </message>
    <message>
        <source>Pages per sheet:</source>
        <translation>Seiten pro Blatt:</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The pages printed are those of From and To in the preview.</source>
        <translation>Gedruckt werden die Seiten von „Von“ bis „Bis“ der Seitenansicht.</translation>
    </message>
    <message>
        <source>Not available: %1</source>
        <translation>Nicht verfügbar: %1</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (Standard)</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Weitere</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <extracomment>%1 a file&apos;s path, %2 the cause; it may stand as the cause of a failed job.</extracomment>
        <translation>Schreiben von %1 nicht möglich: %2</translation>
    </message>
    <message>
        <source>the printer</source>
        <extracomment>The printer in &quot;the job to %1 failed&quot; when it has no name.</extracomment>
        <translation>den Drucker</translation>
    </message>
    <message>
        <source>it was not delivered</source>
        <extracomment>The cause of a failed job when nothing else tells it.</extracomment>
        <translation>er wurde nicht zugestellt</translation>
    </message>
    <message>
        <source>the job to %1 failed: %2</source>
        <extracomment>The box begins with the first letter made a capital.</extracomment>
        <translation>der Auftrag an %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Save Page Image As BMP</source>
        <translation>Seitenbild als BMP speichern</translation>
    </message>
    <message>
        <source>Save Page Image As JPG</source>
        <translation>Seitenbild als JPG speichern</translation>
    </message>
    <message>
        <source>Save As ...</source>
        <translation>Speichern unter ...</translation>
    </message>
    <message>
        <source>Page%1 of %2</source>
        <extracomment>The window&apos;s title after the version; each number begins with a blank.</extracomment>
        <translation>Seite%1 von %2</translation>
    </message>
    <message>
        <source>Print Preview Properties</source>
        <translation>Eigenschaften der Seitenansicht</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>%1: the pages are shown for %2</source>
        <extracomment>%1 why no print queue can be had, %2 the built-in printer.</extracomment>
        <translation>%1: Die Seiten werden für %2 angezeigt</translation>
    </message>
    <message>
        <source>Images (.bmp,.jpg,.gif,.png)</source>
        <translation>Bilder (.bmp,.jpg,.gif,.png)</translation>
    </message>
    <message>
        <source>Changes not saved. Save changes?!</source>
        <translation>Änderungen nicht gespeichert. Änderungen speichern?!</translation>
    </message>
    <message>
        <source>Exit Setup Dialog</source>
        <translation>Einrichtung beenden</translation>
    </message>
    <message>
        <source>Select Background Image</source>
        <translation>Hintergrundbild auswählen</translation>
    </message>
    <message>
        <source>Select Header Image</source>
        <translation>Bild der Kopfzeile auswählen</translation>
    </message>
    <message>
        <source>Select Footer Image</source>
        <translation>Bild der Fußzeile auswählen</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>Folioscope Demo  v%1</source>
        <translation>Folioscope-Demo  v%1</translation>
    </message>
    <message>
        <source>Text Files (*.bas, *.txt, *.inc)</source>
        <translation>Textdateien (*.bas, *.txt, *.inc)</translation>
    </message>
    <message>
        <source>FileName has changed. Accept change and update TextBox?</source>
        <translation>Der Dateiname hat sich geändert. Die Änderung übernehmen und das Textfeld neu laden?</translation>
    </message>
    <message>
        <source>File Name Changed</source>
        <translation>Dateiname geändert</translation>
    </message>
    <message>
        <source>Sample Text:</source>
        <translation>Beispieltext:</translation>
    </message>
    <message>
        <source>Quiet Print Range:</source>
        <translation>Druckbereich:</translation>
    </message>
    <message>
        <source>Attaching to Printer</source>
        <translation>Verbindung zum Drucker</translation>
    </message>
    <message>
        <source>Text Files (%1)</source>
        <translation>Textdateien (%1)</translation>
    </message>
    <message>
        <source>Save Displayed Text As</source>
        <translation>Angezeigten Text speichern unter</translation>
    </message>
    <message>
        <source>Open Text File</source>
        <translation>Textdatei öffnen</translation>
    </message>
    <message>
        <source>Save Page As BMP</source>
        <translation>Seite als BMP speichern</translation>
    </message>
    <message>
        <source>Save Page As JPG</source>
        <translation>Seite als JPG speichern</translation>
    </message>
    <message>
        <source>BMP Image (*.bmp)</source>
        <translation>BMP-Bild (*.bmp)</translation>
    </message>
    <message>
        <source>JPG Image (*.jpg)</source>
        <translation>JPG-Bild (*.jpg)</translation>
    </message>
    <message>
        <source>Two-sided, long edge</source>
        <translation>Beidseitig, lange Kante</translation>
    </message>
    <message>
        <source>Two-sided, short edge</source>
        <translation>Beidseitig, kurze Kante</translation>
    </message>
    <message>
        <source>One-sided</source>
        <translation>Einseitig</translation>
    </message>
    <message>
        <source>Print Job</source>
        <translation>Druckauftrag</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einrichten</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>From     To    </source>
        <extracomment>Two fields cover the two words, each over one half of the caption.</extracomment>
        <translation>Von      Bis   </translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Kopfzeile</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Fußzeile</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>WordWrap</source>
        <translation>Umbruch</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>DualPage</source>
        <translation>Doppelseite</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>25%</source>
        <translation>25 %</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50 %</translation>
    </message>
    <message>
        <source>75%</source>
        <translation>75 %</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>200%</source>
        <translation>200 %</translation>
    </message>
    <message>
        <source>400%</source>
        <translation>400 %</translation>
    </message>
    <message>
        <source>Select Printer</source>
        <translation>Drucker auswählen</translation>
    </message>
    <message>
        <source>Settings Dialog</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>Display the First Page</source>
        <translation>Erste Seite anzeigen</translation>
    </message>
    <message>
        <source>Show Previous Page</source>
        <translation>Vorige Seite anzeigen</translation>
    </message>
    <message>
        <source>Show Next Page</source>
        <translation>Nächste Seite anzeigen</translation>
    </message>
    <message>
        <source>Display the Last Page</source>
        <translation>Letzte Seite anzeigen</translation>
    </message>
    <message>
        <source>Print All Pages</source>
        <translation>Alle Seiten drucken</translation>
    </message>
    <message>
        <source>Print Current Page</source>
        <translation>Aktuelle Seite drucken</translation>
    </message>
    <message>
        <source>Print Page Range</source>
        <translation>Seitenbereich drucken</translation>
    </message>
    <message>
        <source>Cycle Through All Zoom Settings</source>
        <translation>Alle Zoomstufen durchlaufen</translation>
    </message>
    <message>
        <source>Cycle Between Portrait and Landscape Orientation</source>
        <translation>Zwischen Hoch- und Querformat wechseln</translation>
    </message>
    <message>
        <source>Show Header</source>
        <translation>Kopfzeile zeigen</translation>
    </message>
    <message>
        <source>Show Footer</source>
        <translation>Fußzeile zeigen</translation>
    </message>
    <message>
        <source>Show Page Margins</source>
        <translation>Seitenränder anzeigen</translation>
    </message>
    <message>
        <source>Apply WordWrap To Text</source>
        <translation>Text umbrechen</translation>
    </message>
    <message>
        <source>Open Online Help</source>
        <translation>Online-Hilfe öffnen</translation>
    </message>
    <message>
        <source>Close Print Preview Dialog</source>
        <translation>Seitenansicht schließen</translation>
    </message>
    <message>
        <source>Gray And Lighten Images</source>
        <translation>Bilder grau und aufgehellt</translation>
    </message>
    <message>
        <source>Test Printer Connection</source>
        <translation>Druckerverbindung testen</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Dual Page</source>
        <translation>Doppelseite</translation>
    </message>
    <message>
        <source>Display First Page</source>
        <translation>Erste Seite anzeigen</translation>
    </message>
    <message>
        <source>Display Last Page</source>
        <translation>Letzte Seite anzeigen</translation>
    </message>
    <message>
        <source>Prior Page</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Copy Page Image</source>
        <translation>Seitenbild kopieren</translation>
    </message>
    <message>
        <source>Copy Page Text</source>
        <translation>Seitentext kopieren</translation>
    </message>
    <message>
        <source>Copy Document Text</source>
        <translation>Dokumenttext kopieren</translation>
    </message>
    <message>
        <source>Sort Ascending</source>
        <translation>Aufsteigend sortieren</translation>
    </message>
    <message>
        <source>Sort Descending</source>
        <translation>Absteigend sortieren</translation>
    </message>
    <message>
        <source>Natural Order</source>
        <translation>Ursprüngliche Reihenfolge</translation>
    </message>
    <message>
        <source>Left Justify</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Toggle Line Numbers</source>
        <translation>Zeilennummern ein/aus</translation>
    </message>
    <message>
        <source>Open File ...</source>
        <translation>Datei öffnen ...</translation>
    </message>
    <message>
        <source>Sample Text ...</source>
        <translation>Beispieltext ...</translation>
    </message>
    <message>
        <source>Open Saved File (External Client)</source>
        <translation>Gespeicherte Datei öffnen (externes Programm)</translation>
    </message>
    <message>
        <source>Main Body</source>
        <translation>Haupttext</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>BG Color</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Show BG Image</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Umbruch</translation>
    </message>
    <message>
        <source>AutoClose</source>
        <translation>Autom. schließen</translation>
    </message>
    <message>
        <source>Line Numbers</source>
        <translation>Zeilennummern</translation>
    </message>
    <message>
        <source>Margin Outlines</source>
        <translation>Randlinien</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Gray Scale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Custom FF:</source>
        <translation>Seitenwechsel:</translation>
    </message>
    <message>
        <source>Text File Extensions:</source>
        <translation>Textdateiendungen:</translation>
    </message>
    <message>
        <source>BG Image...</source>
        <translation>Hintergrund...</translation>
    </message>
    <message>
        <source>File Name...</source>
        <translation>Dateiname...</translation>
    </message>
    <message>
        <source>Margins:</source>
        <translation>Ränder:</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Exit</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Rand</translation>
    </message>
    <message>
        <source>GrayScale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Natural Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Header Image...</source>
        <translation>Kopfzeilenbild...</translation>
    </message>
    <message>
        <source>Image Container Size (wxh):</source>
        <translation>Bildfeld (B×H):</translation>
    </message>
    <message>
        <source>Titles:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Footer Image...</source>
        <translation>Fußzeilenbild...</translation>
    </message>
    <message>
        <source>&lt;no filename specified&gt;</source>
        <translation>&lt;kein Dateiname angegeben&gt;</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Quiet</source>
        <translation>Direktdruck</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>AutoPreview</source>
        <translation>Auto-Vorschau</translation>
    </message>
    <message>
        <source>Open New Files</source>
        <translation>Neue Dateien öffnen</translation>
    </message>
    <message>
        <source>Display Print Preview Dialog</source>
        <translation>Seitenansicht anzeigen</translation>
    </message>
    <message>
        <source>Print Page Range Without Displaying Print Preview Dialog</source>
        <translation>Seitenbereich drucken, ohne die Seitenansicht anzuzeigen</translation>
    </message>
    <message>
        <source>Cycle Through 3 Different Text Samples</source>
        <translation>Zwischen 3 Beispieltexten wechseln</translation>
    </message>
    <message>
        <source>Open Folioscope Automatically When App Starts</source>
        <translation>Folioscope beim Programmstart automatisch öffnen</translation>
    </message>
    <message>
        <source>Open Online Help Page</source>
        <translation>Online-Hilfe öffnen</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Druckt</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>%1, rejecting jobs</source>
        <translation>%1, nimmt keine Aufträge an</translation>
    </message>
    <message>
        <source>GDI Count: %1</source>
        <extracomment>The number begins with a blank.</extracomment>
        <translation>GDI-Objekte: %1</translation>
    </message>
</context>
</TS>
