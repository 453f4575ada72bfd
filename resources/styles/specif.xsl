<?xml version="1.0" encoding="UTF-8"?>
<!-- A list of specificities (of the selected parts, or chronological): a heading row, then one
     row per term, in blocks. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:template match="contenu" priority="1">
    <xsl:variable name="colonnes">
      <colgroup>
        <col class="terme"/>
        <xsl:for-each select="(sp | lsp)[1]/c[position() &gt; 1]"><col/></xsl:for-each>
      </colgroup>
    </xsl:variable>
    <div class="contenu">
      <xsl:apply-templates select="para"/>
      <table class="grille liste entete">
        <xsl:copy-of select="$colonnes"/>
        <xsl:apply-templates select="sp"/>
      </table>
      <xsl:call-template name="blocs">
        <xsl:with-param name="lignes" select="lsp"/>
        <xsl:with-param name="classe" select="'grille liste'"/>
        <xsl:with-param name="colonnes" select="$colonnes"/>
      </xsl:call-template>
    </div>
  </xsl:template>

  <xsl:template match="sp">
    <tr><xsl:for-each select="c"><th><xsl:value-of select="."/></th></xsl:for-each></tr>
  </xsl:template>

  <xsl:template match="lsp">
    <tr>
      <xsl:for-each select="c">
        <td>
          <xsl:if test="position() &gt; 1 and string(number(.)) != 'NaN' or . = '***'">
            <xsl:attribute name="class">nombre</xsl:attribute>
          </xsl:if>
          <xsl:value-of select="."/>
        </td>
      </xsl:for-each>
    </tr>
  </xsl:template>
</xsl:stylesheet>
