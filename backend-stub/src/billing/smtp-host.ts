// Which SMTP servers a store's sender may name. The back-end connects to the host itself, so a host
// must be a well-formed public name or address: a malformed name, the back-end's own machine
// (loopback), a link-local or cloud-metadata address, the back-end's private networks and the
// names that only mean something inside them are refused before anything is stored.

import { BlockList, isIPv4, isIPv6 } from "node:net";

const UNREACHABLE = new BlockList();
for (const [network, prefix] of [
  ["0.0.0.0", 8], // "this network"
  ["10.0.0.0", 8],
  ["100.64.0.0", 10], // carrier-grade NAT
  ["127.0.0.0", 8], // loopback
  ["169.254.0.0", 16], // link-local, where cloud metadata answers (169.254.169.254)
  ["172.16.0.0", 12],
  ["192.0.0.0", 24],
  ["192.168.0.0", 16],
  ["198.18.0.0", 15],
  ["224.0.0.0", 4], // multicast
  ["240.0.0.0", 4], // reserved, broadcast
] as const) {
  UNREACHABLE.addSubnet(network, prefix, "ipv4");
}
for (const [network, prefix] of [
  ["::", 128], // unspecified
  ["::1", 128], // loopback
  ["fc00::", 7], // unique local, where some clouds answer metadata (fd00:ec2::254)
  ["fe80::", 10], // link-local
  ["ff00::", 8], // multicast
] as const) {
  UNREACHABLE.addSubnet(network, prefix, "ipv6");
}

// Names that resolve only on the back-end's own machine or network (metadata.google.internal among them).
const INTERNAL_NAME = /(^|\.)(localhost|local|internal|localdomain|home\.arpa)$/;
const LABEL = /^[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?$/;
const MAX_NAME = 253;

export type SmtpHostProblem = "malformed" | "unreachable";

function addressProblem(address: string, family: "ipv4" | "ipv6"): SmtpHostProblem | null {
  return UNREACHABLE.check(address, family) ? "unreachable" : null;
}

/** Why the host cannot be used, or null when it can. An IPv6 address may come in brackets. */
export function smtpHostProblem(host: string): SmtpHostProblem | null {
  const bare = host.startsWith("[") && host.endsWith("]") ? host.slice(1, -1) : host;
  if (isIPv6(bare)) return addressProblem(bare, "ipv6");
  if (bare !== host) return "malformed";
  // Only the dotted form of four decimal numbers is an address: 2130706433 or 0x7f.1 are not names either.
  if (isIPv4(host)) return addressProblem(host, "ipv4");
  const name = host.toLowerCase().replace(/\.$/, "");
  if (name.length > MAX_NAME) return "malformed";
  const labels = name.split(".");
  if (!labels.every((label) => LABEL.test(label))) return "malformed";
  if (INTERNAL_NAME.test(name)) return "unreachable";
  // A name of one label is looked up in the back-end's own search domains.
  if (labels.length < 2 || /^\d+$/.test(labels.at(-1)!)) return "malformed";
  return null;
}
