// The check digit of a 44-digit NF-e or NFC-e access key: modulo 11 over the first 43 digits,
// weighted 2 to 9 from the right and again; a rest of 0 or 1 gives 0.

export function accessKeyCheckDigit(digits: string): number {
  let sum = 0;
  let weight = 2;
  for (let i = digits.length - 1; i >= 0; i--) {
    sum += Number(digits[i]) * weight;
    weight = weight === 9 ? 2 : weight + 1;
  }
  const rest = sum % 11;
  return rest < 2 ? 0 : 11 - rest;
}

export function accessKeyCheckDigitHolds(key: string): boolean {
  return /^\d{44}$/.test(key) && accessKeyCheckDigit(key.slice(0, 43)) === Number(key[43]);
}
