# Makes the stand-in's test certificate authority and the server certificate
# (for 127.0.0.1 and localhost) with the openssl command line.
#   cmake -DOPENSSL=<openssl> -DOUT=<dir> -P MakeCertificates.cmake
file(MAKE_DIRECTORY ${OUT})
set(tmp ${OUT}/tmp)
file(REMOVE_RECURSE ${tmp})
file(MAKE_DIRECTORY ${tmp})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "openssl failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
endfunction()

file(WRITE ${tmp}/ca.cnf
"[req]
distinguished_name = dn
prompt = no
[dn]
CN = Frimpo stand-in test authority
[ext]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
")
file(WRITE ${tmp}/server.cnf
"[req]
distinguished_name = dn
prompt = no
[dn]
CN = localhost
[ext]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1, DNS:localhost
authorityKeyIdentifier = keyid
")

run(${OPENSSL} req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes
    -keyout ${tmp}/ca-key.pem -out ${tmp}/ca.pem -days 3650
    -config ${tmp}/ca.cnf -extensions ext)
run(${OPENSSL} req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes
    -keyout ${tmp}/server-key.pem -out ${tmp}/server.csr -config ${tmp}/server.cnf)
run(${OPENSSL} x509 -req -in ${tmp}/server.csr -CA ${tmp}/ca.pem -CAkey ${tmp}/ca-key.pem
    -set_serial 1 -days 825 -extfile ${tmp}/server.cnf -extensions ext -out ${tmp}/server.pem)

# The authority's key is not kept: nothing else can be signed with it.
file(RENAME ${tmp}/server-key.pem ${OUT}/standin-server-key.pem)
file(RENAME ${tmp}/server.pem ${OUT}/standin-server.pem)
file(RENAME ${tmp}/ca.pem ${OUT}/standin-ca.pem)
file(REMOVE_RECURSE ${tmp})
