import { describe, expect, it } from "vitest";
import type { MailSender } from "@/features/settings/api";
import { MAIL_SENDER_DEFAULTS, mailSenderBody, mailSenderProblem, portProblem, securityLabel, withPort, withPreset, PASSWORD_FOR_NEW_SERVER } from "./mail-sender-form";

const stored: MailSender = { host: "smtp.gmail.com", port: 587, secure: false, username: "loja@gmail.com", fromEmail: "loja@gmail.com", fromName: "Loja", hasPassword: true, verifiedAt: null, lastError: null };
const form = { ...MAIL_SENDER_DEFAULTS, host: "smtp.gmail.com", username: "loja@gmail.com", fromEmail: " loja@gmail.com ", fromName: " Loja " };

describe("the port decides the security", () => {
  it.each([
    ["465", "465", true, "TLS direto (465)"],
    ["587", "587", false, "STARTTLS (587)"],
    ["25", "25", false, "STARTTLS (587)"],
    ["4650", "4650", false, "STARTTLS (587)"],
    ["46a5", "465", true, "TLS direto (465)"],
    ["1234567", "12345", false, "STARTTLS (587)"],
    ["", "", false, "STARTTLS (587)"],
  ])("typing %j gives port %j, TLS from the start %s", (typed, port, secure, label) => {
    const next = withPort({ ...form, secure: !secure }, typed);
    expect([next.port, next.secure, securityLabel(next.secure)]).toEqual([port, secure, label]);
  });

  it("a preset after 465 goes back to 587 with STARTTLS", () => {
    const next = withPreset(withPort(form, "465"), "smtp.gmail.com");
    expect([next.host, next.port, next.secure, securityLabel(next.secure)]).toEqual(["smtp.gmail.com", "587", false, "STARTTLS (587)"]);
  });
});

describe("the port's bound, the server's own", () => {
  // The server's words, so the field and the refused save read alike.
  const refused = "Porta inválida: de 1 a 65535.";
  it.each([
    ["1", null],
    ["587", null],
    ["65535", null],
    ["0", refused],
    ["00000", refused],
    ["65536", refused],
    ["99999", refused],
    ["", refused],
  ])("typed %j: %s", (typed, problem) => {
    const typedForm = withPort(form, typed);
    expect(portProblem(typedForm.port)).toBe(problem);
    // A save with that port is refused before it is sent, the port named before the password.
    expect(mailSenderProblem({ ...typedForm, host: "smtp.office365.com" }, stored)).toBe(problem ?? PASSWORD_FOR_NEW_SERVER);
  });
});

describe("the password of a save", () => {
  it.each([
    ["same server and user, left blank", {}, null, false],
    ["another host, left blank", { host: "smtp.office365.com" }, PASSWORD_FOR_NEW_SERVER, false],
    ["another user, left blank", { username: "outra@gmail.com" }, PASSWORD_FOR_NEW_SERVER, false],
    ["another host with a new password", { host: "smtp.office365.com", password: " nova " }, null, true],
  ])("%s", (_, change, problem, sendsPassword) => {
    const typed = { ...form, ...change };
    expect(mailSenderProblem(typed, stored)).toBe(problem);
    expect("password" in mailSenderBody(typed)).toBe(sendsPassword);
  });

  it("sends the fields trimmed, the port as a number and the password as typed", () => {
    expect(mailSenderBody({ ...form, port: "465", secure: true, password: " a b " })).toStrictEqual({
      host: "smtp.gmail.com", port: 465, secure: true, username: "loja@gmail.com", fromEmail: "loja@gmail.com", fromName: "Loja", password: " a b ",
    });
    expect(mailSenderProblem(form, null)).toBeNull();
  });
});
