import { saveBlob } from "@/shared/api";
import { financeCsvBlob, type FinanceCsvRow } from "./csv";

// Hands a finance export to the save dialog; a refused or failed save leaves the page as it was.
export function saveFinanceCsv(rows: readonly FinanceCsvRow[], fileName: string): void {
  void saveBlob(financeCsvBlob(rows), fileName).catch(() => undefined);
}
