# A cluster of Octave servers on one machine, for tests and benchmarks:
# each server in a network namespace of its own, with its own host name (UTS
# namespace) and a hosts file bind-mounted over /etc/hosts in a private mount
# namespace, the nodes joined by veth pairs to a bridge that lives in a
# namespace of its own too; the client in one more namespace. No address,
# link or file of the machine's own is touched. Needs root; the servers run
# as nobody (they refuse root) with a HOME of their own.
#
# Source it, then:
#   cluster_up DIR N       N servers; DIR is the run's folder (world-readable,
#                          so the servers read what is staged there; not in
#                          /tmp, which each node has a private one of); with
#                          CLUSTER_SERVERS=no, the nodes without servers
#   cluster_client CMD...  runs CMD in the client's namespace, as root
#   cluster_kill I         SIGKILLs every process of node I (1-based)
#   cluster_down           ends every server process and removes all
# cluster_up sets CLUSTER_HOSTS (the node names, space-separated).
# Every caller sets a trap that calls cluster_down.

CLUSTER_ID=${CLUSTER_ID:-$(printf '%04x' $((RANDOM % 65536)))$$}
CLUSTER_HUB=lpc${CLUSTER_ID}hub
CLUSTER_NS=()
CLUSTER_HOSTS=""
CLUSTER_DIR=""

cluster_ns() { echo "lpc${CLUSTER_ID}n$1"; }

# Runs "$@" in namespace $1 with the run's hosts file, host name $2 and a
# /tmp of its own (the servers leave their PID file and error logs there).
cluster_in() {
  local ns=$1 name=$2
  shift 2
  mkdir -p "$CLUSTER_DIR/tmp/$name"
  chmod 1777 "$CLUSTER_DIR/tmp/$name"
  ip netns exec "$ns" unshare --mount --uts --propagation private \
    sh -c 'hostname "$1" && mount --bind "$2" /etc/hosts && mount --bind "$3" /tmp && shift 3 && exec "$@"' \
    sh "$name" "$CLUSTER_DIR/hosts" "$CLUSTER_DIR/tmp/$name" "$@"
}

cluster_up() {
  CLUSTER_DIR=$1
  local n=$2 i ns name addr
  ip netns add "$CLUSTER_HUB"
  CLUSTER_NS+=("$CLUSTER_HUB")
  ip -n "$CLUSTER_HUB" link add br0 type bridge
  ip -n "$CLUSTER_HUB" link set br0 up
  : > "$CLUSTER_DIR/hosts"
  echo "127.0.0.1 localhost" >> "$CLUSTER_DIR/hosts"
  for i in $(seq 0 "$n"); do
    ns=$(cluster_ns "$i")
    if [ "$i" = 0 ]; then name=lpc${CLUSTER_ID}client; else name=lpc${CLUSTER_ID}node$i; fi
    addr=10.251.0.$((i + 10))
    ip netns add "$ns"
    CLUSTER_NS+=("$ns")
    ip -n "$CLUSTER_HUB" link add "h$i" type veth peer name eth0 netns "$ns"
    ip -n "$CLUSTER_HUB" link set "h$i" master br0 up
    ip -n "$ns" addr add "$addr/24" dev eth0
    ip -n "$ns" link set eth0 up
    ip -n "$ns" link set lo up
    echo "$addr $name" >> "$CLUSTER_DIR/hosts"
    if [ "$i" != 0 ]; then CLUSTER_HOSTS="$CLUSTER_HOSTS $name"; fi
  done
  CLUSTER_HOSTS=${CLUSTER_HOSTS# }
  chmod 644 "$CLUSTER_DIR/hosts"
  i=0
  for name in $CLUSTER_HOSTS; do
    i=$((i + 1))
    mkdir -p "$CLUSTER_DIR/home/$name" "$CLUSTER_DIR/tmp/$name"
    chmod 1777 "$CLUSTER_DIR/tmp/$name"
    chown nobody:nogroup "$CLUSTER_DIR/home/$name"
    [ "${CLUSTER_SERVERS:-yes}" = no ] && continue
    # The server detaches; its PID file, /tmp/.octave-NAME.pid, is named
    # after the host and lands in the node's own /tmp.
    cluster_in "$(cluster_ns "$i")" "$name" \
      setpriv --reuid=nobody --regid=nogroup --clear-groups \
      env -i PATH=/usr/bin:/bin HOME="$CLUSTER_DIR/home/$name" \
      /usr/libexec/octave-pserver --octave-binary=/usr/bin/octave-cli --no-auth \
      > "$CLUSTER_DIR/server$i.log" 2>&1
  done
  [ "${CLUSTER_SERVERS:-yes}" = no ] && return 0
  # Ready when every server listens on its command port.
  local t
  for t in $(seq 1 100); do
    local ready=0
    for i in $(seq 1 "$n"); do
      if ip netns exec "$(cluster_ns "$i")" ss -ltnH 'sport = :12502' | grep -q .; then
        ready=$((ready + 1))
      fi
    done
    [ "$ready" = "$n" ] && return 0
    sleep 0.1
  done
  echo "cluster_up: servers not listening after 10 s" >&2
  return 1
}

cluster_client() {
  cluster_in "$(cluster_ns 0)" "lpc${CLUSTER_ID}client" "$@"
}

cluster_kill() {
  local pids
  pids=$(ip netns pids "$(cluster_ns "$1")")
  [ -n "$pids" ] && kill -KILL $pids 2>/dev/null
  return 0
}

cluster_down() {
  local ns pids name
  for ns in "${CLUSTER_NS[@]}"; do
    pids=$(ip netns pids "$ns" 2>/dev/null)
    [ -n "$pids" ] && kill -KILL $pids 2>/dev/null
  done
  for ns in "${CLUSTER_NS[@]}"; do
    ip netns delete "$ns" 2>/dev/null
  done
  [ -n "$CLUSTER_DIR" ] && rm -rf "$CLUSTER_DIR/tmp"
  CLUSTER_NS=()
  return 0
}
