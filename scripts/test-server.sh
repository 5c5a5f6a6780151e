#!/usr/bin/env bash
# A private PostgreSQL server for the tests of the server store: a fresh cluster in a
# temporary folder, owned by an unprivileged user (PostgreSQL refuses to run as root),
# listening only on 127.0.0.1 at a free port, with no Unix socket.
#
#   scripts/test-server.sh start DIR          # starts it; DIR/connection holds the way in
#   scripts/test-server.sh exec DIR PROGRAM…  # runs PROGRAM with VELMORA_TEST_SERVER set
#                                             # (and VELMORA_TEST_SERVER_TLS, below)
#   scripts/test-server.sh stop DIR           # stops it and removes its folder (never fails)
#
# VELMORA_TEST_SERVER_DURABLE=1 keeps PostgreSQL's flushes to the disk (for benchmarks); the
# tests run without them.
#
# The superuser role "velmora_test" logs in without a password; the role "velmora_locked"
# needs the password "giusta", for the tests of a refused login.
#
# The server speaks TLS with a certificate for 127.0.0.1 and localhost from a test authority
# made for the run. DIR/tls names the folder holding that authority's "authority.crt" and
# another authority's "other-authority.crt" (which signed nothing the server shows), for the
# tests of sslmode=verify-full.
set -euo pipefail

command=${1:-}
dir=${2:-}
[ -n "$command" ] && [ -n "$dir" ] || {
    echo "usage: $0 start|exec|stop DIR [PROGRAM...]" >&2
    exit 2
}

bindir() {
    local found
    found=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    if [ -n "$found" ]; then
        echo "$found"
    else
        dirname "$(command -v initdb)"
    fi
}

# Runs a command as the cluster's owner: ourselves, or a system user when we are root.
owner=""
as_owner() {
    if [ -n "$owner" ]; then
        runuser -u "$owner" -- "$@"
    else
        "$@"
    fi
}
if [ "$(id -u)" -eq 0 ]; then
    owner=velmora-test
    getent passwd "$owner" >/dev/null || useradd --system --no-create-home \
        --home-dir /nonexistent --shell /usr/sbin/nologin "$owner"
fi

stop() {
    [ -f "$dir/data" ] || return 0
    local data
    data=$(cat "$dir/data")
    if [ -f "$data/cluster/postmaster.pid" ]; then
        as_owner "$(bindir)/pg_ctl" -D "$data/cluster" -m immediate -w stop >/dev/null 2>&1 ||
            kill -9 "$(head -n 1 "$data/cluster/postmaster.pid")" 2>/dev/null || true
    fi
    rm -rf "$data" "$dir/data" "$dir/connection" "$dir/tls"
}

# The test authorities and the server's key and certificate, in "$1". Elliptic-curve keys:
# made in milliseconds.
make_certificates() {
    local tls=$1 key=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
    mkdir -p "$tls"
    openssl req -x509 "${key[@]}" -days 3 -subj "/CN=Velmora test authority" \
        -keyout "$tls/authority.key" -out "$tls/authority.crt"
    openssl req -x509 "${key[@]}" -days 3 -subj "/CN=Velmora other authority" \
        -keyout "$tls/other-authority.key" -out "$tls/other-authority.crt"
    openssl req "${key[@]}" -subj "/CN=127.0.0.1" -keyout "$tls/server.key" \
        -out "$tls/server.csr"
    printf '%s\n' "subjectAltName = IP:127.0.0.1, DNS:localhost" "basicConstraints = CA:FALSE" \
        >"$tls/server.ext"
    openssl x509 -req -in "$tls/server.csr" -CA "$tls/authority.crt" \
        -CAkey "$tls/authority.key" -CAcreateserial -days 3 -extfile "$tls/server.ext" \
        -out "$tls/server.crt"
    rm -f "$tls/authority.key" "$tls/other-authority.key" "$tls/server.csr"
    # PostgreSQL takes a key only its own user can read.
    chmod 600 "$tls/server.key"
    [ -z "$owner" ] || chown "$owner" "$tls/server.key"
}

port_is_free() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start() {
    stop
    mkdir -p "$dir"
    local bin data port tries
    bin=$(bindir)
    data=$(mktemp -d "${TMPDIR:-/tmp}/velmora-pg.XXXXXX")
    echo "$data" >"$dir/data"
    [ -z "$owner" ] || chown "$owner" "$data"
    as_owner "$bin/initdb" -D "$data/cluster" -U velmora_test --auth=trust --no-sync \
        -E UTF8 --locale=C >"$data/initdb.log" 2>&1 || {
        cat "$data/initdb.log" >&2
        stop
        exit 1
    }
    make_certificates "$data/tls" >"$data/certificates.log" 2>&1 || {
        cat "$data/certificates.log" >&2
        stop
        exit 1
    }
    cat >>"$data/cluster/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = ''
max_connections = 200
ssl = on
ssl_cert_file = '$data/tls/server.crt'
ssl_key_file = '$data/tls/server.key'
EOF
    # Quick rather than durable, as the cluster lives for one test run; a bench that compares
    # saves with the files' flushed ones sets VELMORA_TEST_SERVER_DURABLE=1.
    if [ -z "${VELMORA_TEST_SERVER_DURABLE:-}" ]; then
        printf '%s\n' "fsync = off" "synchronous_commit = off" "full_page_writes = off" \
            >>"$data/cluster/postgresql.conf"
    fi
    {
        echo "host all velmora_locked 127.0.0.1/32 scram-sha-256"
        cat "$data/cluster/pg_hba.conf"
    } >"$data/hba" && cat "$data/hba" >"$data/cluster/pg_hba.conf"
    for tries in 1 2 3 4 5; do
        port=$((20000 + RANDOM % 20000))
        port_is_free "$port" || continue
        if as_owner "$bin/pg_ctl" -D "$data/cluster" -l "$data/server.log" -w -t 30 \
            -o "-p $port" start >/dev/null; then
            local connection="host=127.0.0.1 port=$port user=velmora_test dbname=postgres"
            "$bin/psql" -q -X -v ON_ERROR_STOP=1 "$connection" \
                -c "CREATE ROLE velmora_locked LOGIN PASSWORD 'giusta'" >/dev/null
            echo "$connection" >"$dir/connection"
            echo "$data/tls" >"$dir/tls"
            echo "Test server on 127.0.0.1:$port"
            return 0
        fi
    done
    cat "$data/server.log" >&2 || true
    stop
    exit 1
}

case $command in
start) start ;;
stop) stop ;;
exec)
    shift 2
    [ -f "$dir/connection" ] || {
        echo "no test server running for $dir" >&2
        exit 1
    }
    VELMORA_TEST_SERVER=$(cat "$dir/connection") VELMORA_TEST_SERVER_TLS=$(cat "$dir/tls") \
        exec "$@"
    ;;
*)
    echo "usage: $0 start|exec|stop DIR [PROGRAM...]" >&2
    exit 2
    ;;
esac
