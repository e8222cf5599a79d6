# Sourced by the benchmark scripts: writers of kinds of text the project
# has never seen, made each run rather than kept: write_headers, write_man
# and write_logs OUT BYTES.

# Lines of standard input while their bytes, line feeds included, stay
# within BYTES; the rest is drained so that the writer ends cleanly.
head_lines() {
  LC_ALL=C awk -v max="$1" 'n < 0 { next } { n += length($0) + 1 }
    n > max { n = -1; next } { print }'
}

# The C headers under /usr/include in byte order of their paths.
write_headers() {
  find /usr/include -type f -name '*.h' -print0 | LC_ALL=C sort -z | xargs -0 cat |
    head_lines "$2" >"$1"
}

# The man pages of section 1 in byte order of their names, rendered for a
# UTF-8 terminal, their backspace overstrikes removed; links and `.so`
# stubs are skipped.
write_man() {
  local out=$1 max=$2 page
  : >"$out"
  while IFS= read -r -d '' page; do
    [ "$(zcat "$page" 2>/dev/null | head -c 4)" = ".so " ] && continue
    zcat "$page" 2>/dev/null |
      LC_ALL=C.UTF-8 groff -t -man -Tutf8 -P-c 2>/dev/null | col -bx >>"$out"
    [ "$(stat -c %s "$out")" -lt "$max" ] || break
  done < <(find /usr/share/man/man1 -maxdepth 1 -type f -name '*.gz' -print0 | LC_ALL=C sort -z)
  head_lines "$max" <"$out" >"$out.cut" && mv "$out.cut" "$out"
}

# A server log: each line a time a few milliseconds after the last, a new
# request id and client, a service and a message; one line in 50 carries a
# payload of 2 to 8 KB on that line. A Park-Miller generator keeps the text
# the same for every awk.
write_logs() {
  LC_ALL=C awk -v max="$2" 'BEGIN {
    x = 20240301; t = 8 * 3600000
    split("GET POST PUT DELETE", verb, " ")
    split("orders users carts invoices sessions search", path, " ")
    split("api auth billing gateway search worker", svc, " ")
    split("200 200 200 201 204 301 400 404 500 503", code, " ")
    while (bytes < max) {
      t += 1 + next_int(250)
      ms = t % 1000; s = int(t / 1000) % 60; m = int(t / 60000) % 60
      h = int(t / 3600000) % 24; d = 1 + int(t / 86400000)
      id = sprintf("%08x%04x", next_int(2147483646), ++line % 65536)
      c = code[1 + next_int(10)]
      lvl = c >= 500 ? "ERROR" : c >= 400 ? "WARN " : "INFO "
      text = sprintf("2024-03-%02dT%02d:%02d:%02d.%03dZ %s [%s-%d] req=%s client=10.%d.%d.%d " \
                     "%s /v1/%s/%d %s %dms bytes=%d", d, h, m, s, ms, lvl,
                     svc[1 + next_int(6)], next_int(16), id, next_int(256), next_int(256),
                     next_int(256), verb[1 + next_int(4)], path[1 + next_int(6)],
                     next_int(1000000), c, 1 + next_int(900), next_int(100000))
      if (next_int(50) == 0) {
        want = 2048 + next_int(6144)
        text = text " payload={\"items\": ["
        for (k = 0; length(text) < want; k++)
          text = text sprintf("%s{\"sku\": \"S%06d\", \"qty\": %d, \"span\": \"%08x\"}",
                              k ? ", " : "", next_int(1000000), 1 + next_int(9),
                              next_int(2147483646))
        text = text "]}"
      }
      print text
      bytes += length(text) + 1
    }
  }
  function next_int(n) { x = (x * 16807) % 2147483647; return x % n }' >"$1"
}
