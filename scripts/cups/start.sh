#!/usr/bin/env bash
# Starts a private print server whose files all lie under DIR, reachable only
# through the socket DIR/cups.sock, with the queue Capture as its default:
# every job sent there is kept as DIR/jobs/<job-id>.pdf with its title in
# DIR/jobs/<job-id>.title. The queue Rejecting is the same printer set to
# refuse every job. A server left running from the same DIR is stopped
# first. Quiet on success; the server logs to DIR/log/.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
dir=$(realpath -m -- "$1")
sock=$dir/cups.sock
log=$dir/log

case $dir in
  *[[:space:]]* | *%*) echo "start.sh: DIR must have no spaces or %: $dir" >&2; exit 2 ;;
esac
# A Unix socket path must fit in 108 bytes with its terminating zero.
if [ ${#sock} -gt 107 ]; then
  echo "start.sh: socket path too long: $sock" >&2
  exit 2
fi

"$here/stop.sh" "$dir"

# Fresh server state every run; the logs are kept.
rm -rf "$dir/conf" "$dir/spool" "$dir/cache" "$dir/state" "$dir/serverbin" "$dir/jobs"
mkdir -p "$dir" "$dir/conf" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$log" \
  "$dir/serverbin/backend" "$dir/jobs"
chmod 755 "$dir" "$dir/conf" "$dir/serverbin" "$dir/serverbin/backend" "$dir/jobs"
chown lp:lp "$dir/spool" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$log"

# The server's programs are the system's, but for the backend folder, which
# holds only ours. Mode 0700 makes it run as root, so it can write DIR/jobs
# wherever the build tree lies.
for sub in /usr/lib/cups/*; do
  [ "$(basename "$sub")" = backend ] || ln -s "$sub" "$dir/serverbin/"
done
install -m 0700 "$here/capture-backend.sh" "$dir/serverbin/backend/capture"

cat >"$dir/conf/cups-files.conf" <<CONF
User lp
Group lp
SystemGroup root
ServerRoot $dir/conf
ServerBin $dir/serverbin
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $log/access_log
ErrorLog $log/error_log
PageLog $log/page_log
FileDevice No
Printcap $dir/state/printcap
CONF

# Clients that read their settings here (CUPS_SERVERROOT=DIR/conf) reach
# this server and read its PPD files directly: fetching one over the socket
# would go to TCP port 631 instead, where this server does not listen.
echo "ServerName $sock" >"$dir/conf/client.conf"

cat >"$dir/conf/cupsd.conf" <<CONF
LogLevel info
MaxLogSize 0
Listen $sock
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

# Server and clients read their settings from DIR/conf only.
export CUPS_SERVER=$sock CUPS_SERVERROOT=$dir/conf LC_ALL=C
unset CUPS_ENCRYPTION

setsid cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" \
  </dev/null >>"$log/cupsd.out" 2>&1 &
pid=$!
echo "$pid" >"$dir/cupsd.pid"

fail() {
  echo "start.sh: $1 (see $log)" >&2
  "$here/stop.sh" "$dir" || true
  exit 1
}

running() { lpstat -r 2>/dev/null | grep -qx "scheduler is running"; }

# Wait until the scheduler answers on its socket.
for _ in $(seq 100); do
  running && break
  grep -qs '^State:[[:space:]]*[^Z]' "/proc/$pid/status" || fail "server exited"
  sleep 0.1
done
running || fail "server did not answer on $sock"

# A failing job is dropped rather than stopping the queue for later tests.
lpadmin -p Capture -v "capture://$dir/jobs" -P "$here/capture.ppd" \
  -o printer-error-policy=abort-job -E >>"$log/setup.log" 2>&1 ||
  fail "lpadmin could not add Capture"
lpadmin -d Capture >>"$log/setup.log" 2>&1 || fail "lpadmin could not make Capture the default"
lpadmin -p Rejecting -v "capture://$dir/jobs" -P "$here/capture.ppd" \
  -o printer-error-policy=abort-job -E >>"$log/setup.log" 2>&1 ||
  fail "lpadmin could not add Rejecting"
cupsreject Rejecting >>"$log/setup.log" 2>&1 || fail "cupsreject could not set Rejecting to refuse"
chmod 644 "$dir/conf/ppd/Capture.ppd" "$dir/conf/ppd/Rejecting.ppd"

for _ in $(seq 100); do
  if lpstat -a Capture 2>/dev/null | grep -q "accepting requests" &&
    lpstat -p Capture 2>/dev/null | grep -q "enabled" &&
    lpstat -a Rejecting 2>/dev/null | grep -q "not accepting requests"; then
    exit 0
  fi
  sleep 0.1
done
fail "Capture does not accept jobs, or Rejecting does"
