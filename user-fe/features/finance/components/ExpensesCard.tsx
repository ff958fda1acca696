"use client";

import { formatCurrency } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle, ProgressStat } from "@/ui";
import { expenseShares } from "../money";
import type { CategoryExpense } from "../records";
import { SUMMARY_TEXTS as T } from "../texts";

export function ExpensesCard({ expenses }: { expenses: CategoryExpense[] }) {
  const shares = expenseShares(expenses.map((expense) => expense.amount));
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.whereMoneyWent}</CardTitle>
      </CardHeader>
      <CardContent className="flex flex-col gap-3">
        {expenses.length === 0 ? (
          <p className="text-sm text-muted">{T.noExpenses}</p>
        ) : (
          expenses.map((expense, index) => (
            <ProgressStat key={expense.categoryName} label={expense.categoryName} value={formatCurrency(expense.amount)} percentage={shares[index]!} />
          ))
        )}
      </CardContent>
    </Card>
  );
}
