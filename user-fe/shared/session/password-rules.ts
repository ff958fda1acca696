// The rules of a new password, shared by the validation and by the checklist under the field.
// "Special" is anything outside A–Z, a–z and 0–9: a blank or an accented letter counts.

export interface PasswordRule {
  id: "length" | "upper" | "digit" | "special";
  test: (password: string) => boolean;
  // Shown by the validation when the rule fails.
  error: string;
  // Shown in the checklist.
  label: string;
}

export const PASSWORD_RULES: readonly PasswordRule[] = [
  { id: "length", test: (p) => p.length >= 8, error: "Mínimo 8 caracteres", label: "Mínimo 8 caracteres" },
  { id: "upper", test: (p) => /[A-Z]/.test(p), error: "Precisa de letra maiúscula", label: "Pelo menos uma letra maiúscula" },
  { id: "digit", test: (p) => /[0-9]/.test(p), error: "Precisa de número", label: "Pelo menos um número" },
  { id: "special", test: (p) => /[^A-Za-z0-9]/.test(p), error: "Precisa de caractere especial", label: "Pelo menos um caractere especial" },
];

export const PASSWORD_MISMATCH = "Senhas não coincidem";
export const PASSWORD_CHECKLIST_TITLE = "Requisitos da senha:";

// The message of the first rule the password breaks, or null when it keeps them all.
export function passwordError(password: string): string | null {
  return PASSWORD_RULES.find((rule) => !rule.test(password))?.error ?? null;
}
