# SPDX-License-Identifier: GPL-3.0-or-later
# Sandbox for the end-to-end suite: sourced by run-e2e.sh inside
# `unshare --mount --net --pid --fork`. Everything set up here lives only in
# this process's own mount and network namespaces and ends with them: the
# machine's own /etc files and certificate store are never written.

# Names the program reaches: the feed's host and the host it pings.
FEED_HOST=www.ecb.europa.eu
PING_HOST=www.wikipedia.org
DISPLAY_NUMBER=99

# sandbox_setup
# Private mounts, loopback network, hosts file, resolver, test certificate
# authority trusted through the system store, and an X server.
sandbox_setup() {
    mount --make-rprivate / || return 1
    # A private /tmp: the X server's lock and socket, the scratch files and
    # the homes of the scenarios live there and vanish with the sandbox.
    # The program, this suite and the artifacts folder may themselves lie
    # under /tmp (a clone there): those folders are carried over into the
    # private /tmp, reached through a handle on the real one taken before it
    # is covered (mount must not resolve the handle's path by name).
    exec 7</tmp
    mount -t tmpfs -o mode=1777 e2e-tmp /tmp || return 1
    local kept=" " path top
    for path in "$PROGRAM" "$E2E_DIR" "$ARTIFACTS" "${TLS_PROBE:-}"; do
        case $path in /tmp/?*) ;; *) continue ;; esac
        top=${path#/tmp/}
        top=${top%%/*}
        case $kept in *" $top "*) continue ;; esac
        case $top in e2e | .X11-unix) echo "sandbox: /tmp/$top is the sandbox's own" >&2; return 1 ;; esac
        mkdir -p "/tmp/$top" &&
            mount --no-canonicalize --bind "/proc/$$/fd/7/$top" "/tmp/$top" || return 1
        kept="$kept$top "
    done
    exec 7<&-
    SANDBOX_DIR=/tmp/e2e
    mkdir -p "$SANDBOX_DIR/tmp" "$SANDBOX_DIR/pki" "$SANDBOX_DIR/etc" /tmp/.X11-unix
    chmod 1777 "$SANDBOX_DIR/tmp" /tmp/.X11-unix
    export TMPDIR=$SANDBOX_DIR/tmp
    # The session's own home and runtime folders, in the private /tmp. The
    # accessibility bus launcher puts its socket in XDG_RUNTIME_DIR, or else
    # in ~/.cache/at-spi/bus_<display>: a path every sandbox on this machine
    # using the same display number would share, each one replacing the
    # others' socket.
    mkdir -p "$SANDBOX_DIR/home" "$SANDBOX_DIR/runtime"
    chmod 700 "$SANDBOX_DIR/home" "$SANDBOX_DIR/runtime"
    export HOME=$SANDBOX_DIR/home XDG_RUNTIME_DIR=$SANDBOX_DIR/runtime
    unset XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME

    ip link set lo up || return 1

    # Name resolution: the hosts file is rewritten in place per scenario
    # (sandbox_online / sandbox_offline); the resolver points at loopback,
    # where nothing answers, so that a name missing from the hosts file fails
    # at once and no query ever leaves the machine.
    : >"$SANDBOX_DIR/etc/hosts"
    printf 'nameserver 127.0.0.1\noptions attempts:1 timeout:1\n' >"$SANDBOX_DIR/etc/resolv.conf"
    mount --bind "$SANDBOX_DIR/etc/hosts" /etc/hosts || return 1
    mount --bind "$SANDBOX_DIR/etc/resolv.conf" /etc/resolv.conf || return 1
    sandbox_online

    sandbox_make_pki "$SANDBOX_DIR/pki" || return 1
    # The system store as OpenSSL and Qt read it: the bundle file and the
    # hashed certificate folder (/usr/lib/ssl/certs and /usr/lib/ssl/cert.pem
    # lead here through symbolic links). Only the test authority is in it.
    mkdir -p "$SANDBOX_DIR/certs"
    cp "$SANDBOX_DIR/pki/ca.pem" "$SANDBOX_DIR/certs/vantelo-e2e-ca.pem"
    cp "$SANDBOX_DIR/pki/ca.pem" "$SANDBOX_DIR/certs/ca-certificates.crt"
    openssl rehash "$SANDBOX_DIR/certs" 2>/dev/null ||
        ln -s vantelo-e2e-ca.pem "$SANDBOX_DIR/certs/$(openssl x509 -hash -noout -in "$SANDBOX_DIR/pki/ca.pem").0"
    mount --bind "$SANDBOX_DIR/certs" /etc/ssl/certs || return 1

    sandbox_start_x || return 1
    sandbox_start_session_bus || return 1
}

# Hosts file of a machine on the Internet: both names answer on loopback.
sandbox_online() {
    printf '127.0.0.1\tlocalhost\n::1\tlocalhost\n127.0.0.1\t%s\n127.0.0.1\t%s\n' \
        "$FEED_HOST" "$PING_HOST" >"$SANDBOX_DIR/etc/hosts"
}

# Hosts file of a machine without a connection: the pinged name cannot be
# resolved, so the connectivity check fails at once. The feed's host still
# resolves, which lets a scenario prove that the program did not ask for it.
sandbox_offline() {
    printf '127.0.0.1\tlocalhost\n::1\tlocalhost\n127.0.0.1\t%s\n' "$FEED_HOST" >"$SANDBOX_DIR/etc/hosts"
}

# sandbox_make_pki DIR: a test certificate authority, a server certificate
# for the feed's host signed by it, and a second, untrusted authority with
# its own certificate for the same host.
sandbox_make_pki() {
    local dir=$1
    (
        cd "$dir" || exit 1
        for name in ca rogue-ca; do
            openssl req -x509 -newkey rsa:2048 -nodes -days 2 -sha256 \
                -subj "/O=Vantelo e2e/CN=Vantelo e2e $name" \
                -addext basicConstraints=critical,CA:TRUE \
                -addext keyUsage=critical,keyCertSign,cRLSign \
                -keyout "$name.key" -out "$name.pem" 2>/dev/null || exit 1
        done
        printf 'subjectAltName=DNS:%s\nbasicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n' \
            "$FEED_HOST" >server.ext
        for pair in server:ca rogue:rogue-ca; do
            local leaf=${pair%%:*} issuer=${pair#*:}
            openssl req -newkey rsa:2048 -nodes -sha256 -subj "/CN=$FEED_HOST" \
                -keyout "$leaf.key" -out "$leaf.csr" 2>/dev/null || exit 1
            openssl x509 -req -in "$leaf.csr" -CA "$issuer.pem" -CAkey "$issuer.key" \
                -CAcreateserial -days 2 -sha256 -extfile server.ext -out "$leaf.pem" 2>/dev/null || exit 1
        done
    )
}

sandbox_start_x() {
    export DISPLAY=:$DISPLAY_NUMBER
    Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp -nolisten local -noreset \
        >"$ARTIFACTS/xvfb.log" 2>&1 &
    X_PID=$!
    local tries
    for tries in $(seq 1 100); do
        if xdotool getdisplaygeometry >/dev/null 2>&1; then
            return 0
        fi
        kill -0 "$X_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "the X server did not start (see $ARTIFACTS/xvfb.log)" >&2
    return 1
}

# The desktop session's message bus with its accessibility bus switched on,
# as on a desktop where assistive technologies are enabled: the program's
# toolkit then publishes its windows and controls, which a11y.py reads.
sandbox_start_session_bus() {
    local address
    address=$(dbus-daemon --session --fork --print-address=1 --nopidfile 2>>"$ARTIFACTS/dbus.log" | head -1)
    [ -n "$address" ] || { echo "the session bus did not start" >&2; return 1; }
    export DBUS_SESSION_BUS_ADDRESS=$address
    /usr/libexec/at-spi-bus-launcher --launch-immediately >>"$ARTIFACTS/dbus.log" 2>&1 &
    local tries
    for tries in $(seq 1 100); do
        if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
            variant:boolean:true >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    echo "the accessibility bus did not start" >&2
    return 1
}
