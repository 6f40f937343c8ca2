#!/usr/bin/env bash
# Reads the worksheets write_worksheets wrote into the folder $1 with poppler, as a reader would:
# how many A4 pages each has, its fonts embedded, and which texts each page holds (searchable
# text, not a picture of it). The worksheet's page holds the inputs and the tables' headings but
# none of the values; the key's page holds them as the course writes them. Texts are compared
# without their spaces, which pdftotext places by the glyphs' distances.
set -uo pipefail
export LC_ALL=C.UTF-8
folder=$1
failed=0

fail() {
  echo "FAIL $1: $2"
  failed=1
}

# The page's text without any kind of space or line break.
page_text() {
  pdftotext -enc UTF-8 -f "$2" -l "$2" "$folder/$1.pdf" - | sed 's/[[:space:]]//g; s/\xc2\xa0//g; s/\xe2\x80\xaf//g; s/\xe2\x80\x89//g' | tr -d '\n'
}

# expect ROW PAGE present|absent "TEXT|TEXT|…"
expect() {
  local row=$1 page=$2 how=$3 text needle
  text=$(page_text "$row" "$page")
  IFS='|' read -r -a needles <<<"$4"
  for needle in "${needles[@]}"; do
    needle=$(sed 's/[[:space:]]//g; s/\xc2\xa0//g' <<<"$needle")
    if [ "$how" = present ]; then
      grep -qF -- "$needle" <<<"$text" || fail "$row" "page $page lacks \"$needle\""
    else
      ! grep -qF -- "$needle" <<<"$text" || fail "$row" "page $page shows \"$needle\""
    fi
  done
}

# Row: name # pages # page 1 holds # page 1 lacks # page 2 holds # page 2 lacks; the texts
# parted by |.
rows=(
  "kapital#2#Übungen Rekursion – Arbeitsblatt|Kapital: A = 1000; B = 5; C = 10|Name:|Datum:|Rekursiv: KapitalRek|Iterativ: KapitalIter|funktion KapitalRek(n, K0, p)|liefere K · p / 100 + K|Trage ein, womit jede Ebene aufruft und was sie liefert.|Hinweg|Ebene|Aufruf|Rückweg|erhält|liefert|Schleife|Schritt|Jahr#1102,5|1050|1628,89462677744|KapitalRek(9; 1000; 5)|Lösung#Lösung|Kapital: A = 1000; B = 5; C = 10|KapitalRek(10; 1000; 5)|KapitalRek(0; 1000; 5)|1102,5|1157,625|1628,89462677744#funktion KapitalRek"
  "ggt#2#ggT (A,B): A = 12; B = 18|GgtRek|GgtIter|Hinweg|Rückweg|Schleife#GgtRek(18; 12)|GgtRek(6; 0)#GgtRek(12; 18)|GgtRek(18; 12)|GgtRek(12; 6)|GgtRek(6; 0)#"
  "palindrom#2#Palindrom: A = „abc“|Hinweg|Rückweg|Schleife#„abccba“|„cb“|PalindromRek(„abc“; „c“)#„abccba“|PalindromRek(„abc“; „cb“)|„cba“#"
  "q#2#Hofstadter Q: A = 6|Tabelle|t = Q(n − 1)|u = Q(n − 2)|Q(n − t) + Q(n − u)|Trage in den Aufrufbaum|Q(6) = ________|Q(5) = ________#1 + 2|2 + 2|Q(6) = 4|Q(5) = 3#1 + 1|1 + 2|2 + 2|Q(6) = 4|Q(5) = 3|Q(3) = 2 (wiederholt)#"
  "kapital-ten-million#2#Kapital: A = 1000; B = 0; C = 9999999|10 000 000|9 999 999|… 9 999 990 Ebenen …|… 9 999 989 Schritte …#KapitalRek(9999999; 1000; 0)|KapitalRek(0; 1000; 0)#KapitalRek(9999999; 1000; 0)|KapitalRek(9999992; 1000; 0)|KapitalRek(1; 1000; 0)|KapitalRek(0; 1000; 0)|… 9 999 990 Ebenen …|9 999 998|9 999 999#KapitalRek(9999991; 1000; 0)|KapitalRek(2; 1000; 0)"
  "kapital-without-key#1#Arbeitsblatt|Hinweg#Lösung##"
  "kapital-struktogramm#2#KapitalRek(n, K0, p)|KapitalIter(n, K0, p)|ja|nein|für Jahr := 1 bis n|liefere K · p / 100 + K|Hinweg#funktion KapitalRek|1102,5#Lösung|1102,5|1628,89462677744#"
  "q-struktogramm#2#Q(n)|Tabelle[n] := s + Q(n − u)|Tabelle|Q(6) = ________#funktion Q(n)|Q(6) = 4#Q(6) = 4|2 + 2#Tabelle[n]"
  "kapital-loop-only#2#Iterativ: KapitalIter|Schleife#Hinweg|KapitalRek#1628,89462677744#Hinweg"
)

for row in "${rows[@]}"; do
  IFS='#' read -r name pages holds1 lacks1 holds2 lacks2 <<<"$row"
  file=$folder/$name.pdf
  if [ ! -s "$file" ]; then
    fail "$name" "no $file"
    continue
  fi
  info=$(pdfinfo -f 1 -l 99 "$file")
  grep -qx "Pages: *$pages" <<<"$info" || fail "$name" "not $pages pages: $(grep Pages: <<<"$info")"
  [ "$(grep -c '^Page .* size: .*(A4)$' <<<"$info")" -eq "$pages" ] || fail "$name" "not all pages A4"
  fonts=$(pdffonts "$file" | tail -n +3)
  [ -n "$fonts" ] || fail "$name" "no fonts: its text is no text"
  ! awk '{ if ($(NF-4) != "yes") bad = 1 } END { exit !bad }' <<<"$fonts" || fail "$name" "a font not embedded"
  [ -z "$holds1" ] || expect "$name" 1 present "$holds1"
  [ -z "$lacks1" ] || expect "$name" 1 absent "$lacks1"
  [ -z "$holds2" ] || expect "$name" 2 present "$holds2"
  [ -z "$lacks2" ] || expect "$name" 2 absent "$lacks2"
done

[ $failed -eq 0 ] && echo "All worksheets read as expected."
exit $failed
